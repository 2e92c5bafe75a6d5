/*
 * Hands the arguments after the program name to RunProgram, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunProgram(args, std::cout, std::cerr);
}
