#pragma once

// "/ifood-conectar", the iFood link screen.
void registerIfoodRoutes();
