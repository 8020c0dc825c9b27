#pragma once

#include <QByteArrayView>
#include <QString>

// Pinyin initials of a name (the pyzjh columns): one letter per Chinese character, the character itself for
// letters, digits and a few signs, the first digit of a numbered symbol; everything else is dropped. The text is
// taken in GBK, so a character GBK cannot hold gives nothing.
QString PinyinInitials(const QString &text);

// The same over text already in GBK bytes; any byte sequence is accepted.
QString PinyinInitialsOfGbk(QByteArrayView gbk);
