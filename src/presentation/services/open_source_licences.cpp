#include "presentation/services/open_source_licences.h"

namespace {

QString mitText(const QString &copyright)
{
    // The raw string opens with two line breaks, which leave one blank line after the notice, so
    // callers pass a notice without a trailing newline. Breaks and indentation inside the
    // parentheses reach the reader as they are: keep each paragraph on one source line, starting
    // at the first column.
    return copyright + QStringLiteral(R"(

Permission is hereby granted, free of charge, to any person obtaining a copy of this software and associated documentation files (the "Software"), to deal in the Software without restriction, including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.)");
}

// Same layout as mitText(). The notice may span several lines, as QtKeychain's does.
QString bsd2Text(const QString &copyright)
{
    return copyright + QStringLiteral(R"(

Redistribution and use in source and binary forms, with or without modification, are permitted provided that the following conditions are met:

1. Redistributions of source code must retain the above copyright notice, this list of conditions and the following disclaimer.
2. Redistributions in binary form must reproduce the above copyright notice, this list of conditions and the following disclaimer in the documentation and/or other materials provided with the distribution.

THIS SOFTWARE IS PROVIDED BY THE AUTHOR "AS IS" AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE AUTHOR BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.)");
}

// Gives only the short notice, with a link to the full licence, unlike the MIT and BSD helpers,
// which carry the whole wording.
QString apacheNotice(const QString &copyright)
{
    return copyright + QStringLiteral(R"(

Licensed under the Apache License, Version 2.0 (the "License"); you may not use this file except in compliance with the License. You may obtain a copy of the License at

https://www.apache.org/licenses/LICENSE-2.0

Unless required by applicable law or agreed to in writing, software distributed under the License is distributed on an "AS IS" BASIS, WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied. See the License for the specific language governing permissions and limitations under the License.)");
}

QList<OpenSourceComponent> makeComponents()
{
    QList<OpenSourceComponent> list;

    const QString qtCopyright = QStringLiteral("Copyright (C) The Qt Company Ltd. and other contributors.");
    // This text is written out in place, as no helper covers the LGPL. It states that Qt is linked
    // dynamically and unmodified, so it has to be revised if the build ever changes either.
    list.append({
        QStringLiteral("Qt"),
        QStringLiteral("The application framework: windows and screens (Qt Quick, Qt Quick Controls, "
                       "Qt Quick Layouts, Qt Quick Shapes, Qt 5 Compatibility graphical effects), the QML "
                       "engine, networking and the core library."),
        qtCopyright,
        QStringLiteral("GNU Lesser General Public License v3.0"),
        QStringLiteral("LGPL-3.0-only"),
        QStringLiteral("https://www.qt.io"),
        qtCopyright + QStringLiteral(R"(

Palvenor uses the Qt libraries under the terms of the GNU Lesser General Public License version 3 (LGPLv3), as published by the Free Software Foundation. The Qt libraries are linked dynamically and are not modified; you may replace them with a compatible version of your own.

The libraries are distributed in the hope that they will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU Lesser General Public License for more details.

The full licence text: https://www.gnu.org/licenses/lgpl-3.0.html
The source code of Qt: https://download.qt.io/official_releases/qt/)"),
    });

    // The accented letter here, like the one in the QtKeychain notice, needs this source to be
    // read as UTF-8.
    const QString qcoroCopyright = QStringLiteral("Copyright (c) 2021-2022 Daniel Vrátil <dvratil@kde.org>");
    list.append({
        QStringLiteral("QCoro"),
        QStringLiteral("C++20 coroutines over Qt's signals, network replies and timers: every panel request "
                       "and every wait of the app."),
        qcoroCopyright,
        QStringLiteral("MIT License"),
        QStringLiteral("MIT"),
        QStringLiteral("https://qcoro.dvratil.cz"),
        mitText(qcoroCopyright),
    });

    // Three holders, one per line. The compiler joins the adjacent literals, and the last has no
    // "\n" because bsd2Text() adds the blank line itself.
    const QString keychainCopyright =
        QStringLiteral("Copyright (c) 2011-2015 Frank Osterfeld <frank.osterfeld@gmail.com>\n"
                       "Copyright (c) 2016 Mathias Hasselmann <mathias.hasselmann@kdab.com>\n"
                       "Copyright (c) 2018 François Revol <revol@free.fr>");
    list.append({
        QStringLiteral("QtKeychain"),
        QStringLiteral("Keeps the sign-in token in the system's credential store."),
        keychainCopyright,
        QStringLiteral("BSD 2-Clause License"),
        QStringLiteral("BSD-2-Clause"),
        QStringLiteral("https://github.com/frankosterfeld/qtkeychain"),
        bsd2Text(keychainCopyright),
    });

    // Shares the MIT wording with QCoro; only the notice in front differs.
    const QString jsonCopyright = QStringLiteral("Copyright (c) 2013-2022 Niels Lohmann");
    list.append({
        QStringLiteral("JSON for Modern C++ (nlohmann/json)"),
        QStringLiteral("Writes the connection configuration handed to the proxy core."),
        jsonCopyright,
        QStringLiteral("MIT License"),
        QStringLiteral("MIT"),
        QStringLiteral("https://github.com/nlohmann/json"),
        mitText(jsonCopyright),
    });

    // The fonts start here. A new library belongs above this entry to keep libraries ahead of
    // fonts.
    const QString iconsCopyright = QStringLiteral("Copyright 2014-2020 Material Design Authors (Google LLC)");
    list.append({
        QStringLiteral("Material Icons"),
        QStringLiteral("The icon font, bundled with the app: every icon on its screens."),
        iconsCopyright,
        QStringLiteral("Apache License 2.0"),
        QStringLiteral("Apache-2.0"),
        QStringLiteral("https://github.com/google/material-design-icons"),
        apacheNotice(iconsCopyright),
    });

    const QString emojiCopyright = QStringLiteral("Copyright 2013-2017 Google Inc.");
    // Also written out in place: a short summary of the font licence and a link to its full text.
    list.append({
        QStringLiteral("Noto Color Emoji"),
        QStringLiteral("The colour emoji font the app draws country flags with (taken from the system)."),
        emojiCopyright,
        QStringLiteral("SIL Open Font License 1.1"),
        QStringLiteral("OFL-1.1"),
        QStringLiteral("https://github.com/googlefonts/noto-emoji"),
        emojiCopyright + QStringLiteral(R"(

This Font Software is licensed under the SIL Open Font License, Version 1.1. The font may be used, studied, modified and redistributed freely as long as it is not sold by itself; the font, including any derivative work, must stay under this licence and may not use the reserved font names.

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT.

The full licence text: https://openfontlicense.org)"),
    });
    return list;
}

} // namespace

// The list is built on the first call and lives until the process ends, so the returned reference,
// and references to its entries, stay valid. C++ makes the initialisation of a local static
// thread-safe, so concurrent first calls still build it once.
const QList<OpenSourceComponent> &openSourceComponents()
{
    static const QList<OpenSourceComponent> components = makeComponents();
    return components;
}

LicenceListModel::LicenceListModel(QObject *parent) : QAbstractListModel(parent) {}

int LicenceListModel::count() const
{
    // The list's size is a qsizetype, while item models count rows in int.
    return int(openSourceComponents().size());
}

int LicenceListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is one of the rows, and rows have no children. Answering count() there would
    // make a tree view repeat the whole list under each entry.
    return parent.isValid() ? 0 : count();
}

// Picks the entry by row and the field by role. An unknown role or an index that fails the check
// gives an empty QVariant.
QVariant LicenceListModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index, one from another model, one with a parent and one out of range.
    // With the six entries above, rows 0 to 5 pass and row 6 does not, so at() below is never
    // called past the end.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OpenSourceComponent &component = openSourceComponents().at(index.row());
    switch (role) {
    // Views that ask for no particular role, such as a plain list view, get the component's name.
    case Qt::DisplayRole:
    case NameRole:
        return component.name;
    case UsageRole:
        return component.usage;
    case CopyrightRole:
        return component.copyright;
    case LicenceRole:
        return component.licence;
    case SpdxRole:
        return component.spdx;
    case HomepageRole:
        return component.homepage;
    case LicenceTextRole:
        return component.licenceText;
    default:
        return {};
    }
}

// These names are what QML delegates read, so renaming one breaks the delegates that use it. A new
// role needs an entry here as well as a case in data().
QHash<int, QByteArray> LicenceListModel::roleNames() const
{
    // This replaces the base class's map instead of extending it, so "display" is not available to
    // delegates; they use "name".
    return {
        {NameRole, "name"}, {UsageRole, "usage"},       {CopyrightRole, "copyright"},     {LicenceRole, "licence"},
        {SpdxRole, "spdx"}, {HomepageRole, "homepage"}, {LicenceTextRole, "licenceText"},
    };
}
