/*
 * Fallbacks for operations a repository does not override; each fails without using its arguments.
 */
#include "interface/repository_interface.h"
#include "util/json.h"

QCoro::Task<Json> RepositoryInterface::add(const Json&) {
    throw UnimplementedError("add");
    // Never reached, but co_return makes this a coroutine: the exception is kept in the task and
    // rethrown at co_await, not at the call.
    co_return Json();
}

QCoro::Task<Json> RepositoryInterface::deleteItem(qint64) {
    throw UnimplementedError("delete");
    co_return Json();
}

QCoro::Task<Json> RepositoryInterface::get(const QString&) {
    throw UnimplementedError("get");
    co_return Json();
}

QCoro::Task<Json> RepositoryInterface::getList(std::optional<int>) {
    throw UnimplementedError("getList");
    co_return Json();
}

QCoro::Task<Json> RepositoryInterface::update(const Json&, std::optional<qint64>) {
    throw UnimplementedError("update");
    co_return Json();
}
