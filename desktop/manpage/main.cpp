// quorvel_manpage TEMPLATE OUTPUT: writes the manual page, the template's "%OPTIONS%" line
// replaced by the program's options (run by the build).
#include <fstream>
#include <iostream>
#include <sstream>

#include "CommandLine.h"
#include "ManPage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorvel_manpage TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream page;
    if (in.is_open()) page << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        std::cerr << "quorvel_manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string filled = ManPage::fill(page.str(), CommandLine());
    if (filled.empty()) {
        std::cerr << "quorvel_manpage: " << argv[1] << " has no line " << ManPage::kOptionsMarker << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << filled;
    if (!out.flush()) {
        std::cerr << "quorvel_manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
