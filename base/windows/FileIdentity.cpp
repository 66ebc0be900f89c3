// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileIdentity.h"

#include "base/windows/WideText.h"

#include <windows.h>

namespace viscofit::base {

std::optional<FileIdentity> IdentityOf(const std::string& name) {
    // No access asked, so that a file another program holds can still be told; a folder needs the
    // backup flag to be opened at all.
    const HANDLE file =
        ::CreateFileW(WideFromUtf8(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

} // namespace viscofit::base
