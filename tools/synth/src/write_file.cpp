/*
 * Writes the bytes to a ".part" file beside the target and renames it once complete, so a failed
 * write never leaves a truncated file under the real name. The result is empty on success,
 * otherwise the system's error text.
 */
#include "vk_synth/write_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vk::synth {

std::string write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved now because fclose may overwrite errno.
    const int write_errno = errno;
    // Buffered bytes may reach the disk only in fclose, so its failure counts as a failed write
    // too.
    if (std::fclose(f) != 0 || !written) {
        const std::string reason = std::strerror(written ? errno : write_errno);
        std::remove(temp.c_str());
        return reason;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return reason;
    }
    return {};
}

}  // namespace vk::synth
