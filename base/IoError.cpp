// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IoError.h"

#include "base/SystemErrors.h"

#include <cerrno>

namespace viscofit::base {

IoError::IoError(int code) : IoError(IoFailure{.code = code}) {}

IoError::IoError(const IoFailure& failure) : failure_(failure), message_(IoErrorText(failure.code)) {}

std::string IoErrorText(int code) {
    switch (code) {
    case IoCode::FileNotFound:
        return "ファイルが見つかりません";
    case IoCode::PathNotFound:
        return "ファイル名の指定が間違っています";
    case IoCode::TooManyOpenFiles:
        return "オープンしたファイルが多すぎます";
    case IoCode::AccessDenied:
        return "ファイルへのアクセスが拒否されました";
    case IoCode::ReadPastEnd:
        return "ファイルの末尾以降を読み込みました";
    case IoCode::DiskFullOnWrite:
        return "ディスクがいっぱいです";
    case IoCode::InvalidNumericFormat:
        return "入力値が数値ではありません";
    default:
        return "I/O エラー (" + std::to_string(code) + ")";
    }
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
    return {.code = IoCodeFromErrno(error, action), .error = error};
}

IoFailure IoFailureFromRefusal(FileRefusal refusal) {
    return {.code = IoCode::AccessDenied, .refusal = refusal};
}

} // namespace viscofit::base
