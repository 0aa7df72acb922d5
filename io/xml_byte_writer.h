#pragma once
// pugixml's output collected in memory, so that a file is written in one step afterwards.
#include <QByteArray>

#include <cstddef>

#include <pugixml.hpp>

class CXmlByteWriter : public pugi::xml_writer {
public:
    explicit CXmlByteWriter(QByteArray& target) : bytes(target) {}
    void write(const void* pData, size_t nSize) override
    {
        bytes.append(static_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    }

private:
    QByteArray& bytes;
};
