// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IoError.h"

#include "base/SystemErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace viscofit::base {

IoError::IoError(int code) : IoError(IoFailure{.code = code}) {}

// The message is built once here, so that what() only hands out a pointer and needs no memory.
IoError::IoError(const IoFailure& failure) : failure_(failure), message_(IoErrorText(failure.code)) {}

std::size_t WriteIoErrorText(int code, std::span<char> buffer) {
    std::string_view text;
    switch (code) {
    case IoCode::FileNotFound:
        text = "ファイルが見つかりません";
        break;
    case IoCode::PathNotFound:
        text = "ファイル名の指定が間違っています";
        break;
    case IoCode::TooManyOpenFiles:
        text = "オープンしたファイルが多すぎます";
        break;
    case IoCode::AccessDenied:
        text = "ファイルへのアクセスが拒否されました";
        break;
    case IoCode::ReadPastEnd:
        text = "ファイルの末尾以降を読み込みました";
        break;
    case IoCode::DiskFullOnWrite:
        text = "ディスクがいっぱいです";
        break;
    case IoCode::InvalidNumericFormat:
        text = "入力値が数値ではありません";
        break;
    default: {
        // snprintf returns the length the whole text needs, even when it had to cut: code 7 needs
        // 17 bytes, and a buffer of 10 gets 9 and a zero, so 9 is returned. A negative result
        // counts as 0. The buffer must hold at least one byte, or size() - 1 wraps around.
        const int length = std::snprintf(buffer.data(), buffer.size(), "I/O エラー (%d)", code);
        return std::min(static_cast<std::size_t>(std::max(length, 0)), buffer.size() - 1);
    }
    }
    // Copies at most buffer.size() bytes, so a cut may fall inside a multibyte character.
    return text.copy(buffer.data(), buffer.size());
}

std::string IoErrorText(int code) {
    // The longest fixed text takes 54 bytes in UTF-8; one beyond 64 would be cut.
    std::array<char, 64> text{};
    return std::string(text.data(), WriteIoErrorText(code, text));
}

int IoCodeFromErrno(int error, IoAction action) {
    switch (error) {
    case ENOENT:
        return action == IoAction::CreateOrEnter ? IoCode::PathNotFound : IoCode::FileNotFound;
    case ENOTDIR:
        return IoCode::PathNotFound;
    case EMFILE:
    case ENFILE:
        return IoCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return IoCode::AccessDenied;
    case ENOSPC:
        return IoCode::DiskFull;
    case EIO:
        // Linux's EIO shares its number with "access denied"; report it as a write fault.
        return IoCode::WriteFault;
    default:
        return IoCodeFromSystemErrno(error);
    }
}

IoFailure IoFailureFromErrno(int error, IoAction action) {
    // Several numbers fold into one code, EACCES and EROFS both into 5, so the number itself is
    // kept beside it.
    return {.code = IoCodeFromErrno(error, action), .error = error};
}

IoFailure IoFailureFromRefusal(FileRefusal refusal) {
    return {.code = IoCode::AccessDenied, .refusal = refusal};
}

} // namespace viscofit::base
