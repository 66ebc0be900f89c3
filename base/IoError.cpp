// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IoError.h"

#include <cerrno>

IoError::IoError(int code) : code_(code), message_(IoErrorText(code)) {}

std::string IoErrorText(int code) {
    switch (code) {
    case 2:
        return "ファイルが見つかりません";
    case 3:
        return "ファイル名の指定が間違っています";
    case 4:
        return "オープンしたファイルが多すぎます";
    case 5:
        return "ファイルへのアクセスが拒否されました";
    case 100:
        return "ファイルの末尾以降を読み込みました";
    case 101:
        return "ディスクがいっぱいです";
    case 106:
        return "入力値が数値ではありません";
    default:
        return "I/O エラー (" + std::to_string(code) + ")";
    }
}

int IoCodeFromErrno(int error, IoAction action) {
    switch (error) {
    case ENOENT:
        return action == IoAction::CreateOrEnter ? 3 : 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
        return 112;
    case EIO:
        // Linux's EIO shares its number with "access denied"; report it as a write fault.
        return 29;
    default:
        return error;
    }
}
