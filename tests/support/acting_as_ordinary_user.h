#pragma once

#include <sys/types.h>
#include <unistd.h>

// Folder permissions do not bind root: a test of a folder the program may not write drops to an
// ordinary user (nobody) while the object lives, and takes root back after. Run as an ordinary
// user already, nothing changes.
class ActingAsOrdinaryUser final {
public:
    ActingAsOrdinaryUser() {
        if (geteuid() != 0) {
            _effective = true;
            return;
        }
        _wasRoot = true;
        _effective = setegid(nobodyId) == 0 && seteuid(nobodyId) == 0;
    }
    ~ActingAsOrdinaryUser() {
        if (!_wasRoot) return;
        // The saved user id is still root, so both come back.
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
    }
    ActingAsOrdinaryUser(const ActingAsOrdinaryUser&) = delete;
    ActingAsOrdinaryUser& operator=(const ActingAsOrdinaryUser&) = delete;

    // False when root could not be left: the test must fail, not pass with permissions unchecked.
    bool effective() const { return _effective; }

private:
    static constexpr uid_t nobodyId = 65534;
    bool _wasRoot = false;
    bool _effective = false;
};
