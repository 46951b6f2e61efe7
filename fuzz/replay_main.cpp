// Stands in for libFuzzer's own main in ordinary builds: runs the fuzz target once on every file
// named on the command line or found in a folder named there, so the seed corpus and every
// reproducer kept after a crash run as an ordinary test. Each input lies in a buffer of exactly
// its size, as under libFuzzer, so a sanitizer build sees any read past its end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> contents{std::istreambuf_iterator<char>(in), {}};
    const auto input = std::make_unique<std::uint8_t[]>(contents.size());
    std::copy(contents.begin(), contents.end(), input.get());
    std::printf("%s\n", file.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(input.get(), contents.size());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(named)) {
            files.push_back(named);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        replay(file);
    std::printf("%zu inputs replayed\n", files.size());
    return 0;
}
