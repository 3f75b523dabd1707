// A separate program that saves a modified page over a file and prints what
// it saw, so that a test can run the save with a fault preloaded or kill it
// part-way. Usage: quillfen_save_probe <path> <bytes of new content>
// It prints "saving" before the save starts and the report after it.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "reliability/save_scenario.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillfen_save_probe <path> <bytes>\n";
        return 2;
    }
    const std::string content = quillfen::testing::NewPage(std::strtoull(argv[2], nullptr, 10));
    std::cout << "saving" << std::endl;
    std::cout << quillfen::testing::SaveModifiedPage(argv[1], content) << std::flush;
    return 0;
}
