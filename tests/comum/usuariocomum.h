// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Root ignores permission bits. Tests of what a read-only folder or file does to the program
// act as an ordinary user (nobody) while this guard lives, as the program's users would meet
// it; back to root when it goes. `ok` is false when the switch was refused (the test skips).

#include <unistd.h>

namespace teste {

struct UsuarioComum {
    bool root = ::geteuid() == 0;
    bool ok = !root || (::setegid(65534) == 0 && ::seteuid(65534) == 0);
    ~UsuarioComum() {
        if (root) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    UsuarioComum() = default;
    UsuarioComum(const UsuarioComum&) = delete;
    UsuarioComum& operator=(const UsuarioComum&) = delete;
};

} // namespace teste
