#pragma once
// The title block of a consolidation study: eight texts shown on the result pages.

#include "lumarel/StudyLines.h"

#include <string>

namespace lumarel {

class CCartoucheTassement {
public:
    CCartoucheTassement() { Reset(); }
    virtual ~CCartoucheTassement() = default;
    CCartoucheTassement(const CCartoucheTassement&) = default;
    CCartoucheTassement& operator=(const CCartoucheTassement&) = default;

    void Reset();
    void WriteSection(std::string& out) const;
    bool ReadSection(StudyLines& in);
    // The title line of the engine input: the title cut to 72 characters.
    std::string EngineTitle() const;

    std::string m_strTitre;
    std::string m_strCommentaire1;
    std::string m_strCommentaire2;
    std::string m_strCommentaire3;
    std::string m_strReference;
    std::string m_strTypeFigure;
    std::string m_strSignature;
    std::string m_strNumeroPage;
};

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& utf8, std::size_t count);
// Number of characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& utf8);

}  // namespace lumarel
