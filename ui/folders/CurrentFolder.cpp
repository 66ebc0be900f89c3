// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/CurrentFolder.h"

#include "base/IoError.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace viscofit::ui {

using namespace viscofit::base;

QString CurrentFolder() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::current_path(error);
    if (error) {
        // A current folder deleted meanwhile has no path; the root always has one.
        EnterFolder("/");
        return "/";
    }
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

void EnterFolder(const QString& path) {
    if (::chdir(QFile::encodeName(path).constData()) != 0)
        throw IoError(IoCodeFromErrno(errno, IoAction::CreateOrEnter));
}

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace viscofit::ui
