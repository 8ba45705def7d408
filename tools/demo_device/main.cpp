// demo_device FOLDER [--language KEY] [--program QUORVEX_EXE]
// Lays out a demo USB device in FOLDER (missing or empty).
#include "tools/demo_device/demo_device.h"

#include <cstring>
#include <iostream>
#include <stdexcept>

// Exits with 2 on bad usage and 1 when the layout fails. On success it prints the folder on
// standard output and exits with 0.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: demo_device FOLDER [--language KEY] [--program QUORVEX_EXE]\n";
        return 2;
    }
    qv::demo::DemoDevice device;
    // Options come in pairs after the folder. A repeated option keeps its last value, so
    // "--language a --language b" gives b.
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 == argc) {
            std::cerr << "demo_device: " << argv[i] << " needs a value\n";
            return 2;
        }
        if (std::strcmp(argv[i], "--language") == 0) {
            device.language = argv[i + 1];
        } else if (std::strcmp(argv[i], "--program") == 0) {
            device.program = argv[i + 1];
        } else {
            std::cerr << "demo_device: unknown option " << argv[i] << "\n";
            return 2;
        }
    }
    try {
        // layOut throws when the folder is not empty or a file cannot be written.
        qv::demo::layOut(argv[1], device);
    } catch (const std::exception& error) {
        std::cerr << "demo_device: " << error.what() << "\n";
        return 1;
    }
    std::cout << argv[1] << "\n";
    return 0;
}
