// A fuzz target without libFuzzer: it runs over every file of the folders
// (or the files) it is given, and over a few hundred changes of each, made
// the same way every time. The seed corpus and the inputs that once broke a
// target thus replay as a test in every build, under the sanitizers too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Bytes that matter to the parsers: line ends, separators, signs, digits.
constexpr char kAlphabet[] = "\n\r\t =#+-.0123456789eE\xEF\xBB\xBF\xC3\x28";

std::string changed(const std::string& in, std::mt19937& rng) {
  std::string s = in;
  const auto at = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  switch (rng() % 5) {
    case 0:  // a byte flipped
      if (!s.empty()) s[at(s.size())] ^= static_cast<char>(1u << (rng() % 8));
      break;
    case 1:  // a byte that matters put in
      s.insert(s.begin() + static_cast<std::ptrdiff_t>(at(s.size() + 1)), kAlphabet[at(sizeof kAlphabet - 1)]);
      break;
    case 2: {  // a stretch taken out
      const size_t from = at(s.size() + 1);
      s.erase(from, at(s.size() - from + 1));
      break;
    }
    case 3: {  // a stretch written twice
      const size_t from = at(s.size() + 1), count = at(s.size() - from + 1);
      s.insert(from, s.substr(from, count));
      break;
    }
    default:  // cut short
      s.resize(at(s.size() + 1));
      break;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    if (fs::is_directory(p)) {
      for (const fs::directory_entry& e : fs::directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (fs::is_regular_file(p)) {
      files.push_back(p);
    } else {
      std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 2;
  }
  std::sort(files.begin(), files.end());
  long runs = 0;
  for (size_t f = 0; f < files.size(); ++f) {
    std::ifstream in(files[f], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    run(bytes);
    ++runs;
    std::mt19937 rng(static_cast<std::uint32_t>(f + 1));
    std::string s = bytes;
    for (int k = 0; k < 300; ++k) {
      // Changes pile up, and start again from the file now and then.
      s = k % 20 == 0 ? changed(bytes, rng) : changed(s, rng);
      run(s);
      ++runs;
    }
  }
  std::printf("replay: %zu files, %ld inputs\n", files.size(), runs);
  return 0;
}
