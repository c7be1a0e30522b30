// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/application.h"

// Hands the command line to runVelarune and returns its exit code.
int main(int argc, char* argv[]) {
    return vr::runVelarune(argc, argv);
}
