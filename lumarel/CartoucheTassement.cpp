/*
 * Keeps the texts of a title block and moves them to and from the study file, one text per line in
 * a fixed order and without field names. The UTF-8 helpers count and cut by character, so that
 * EngineTitle does not split an accented letter.
 */
#include "lumarel/CartoucheTassement.h"

namespace lumarel {

void CCartoucheTassement::Reset() {
    m_strTitre.clear();
    m_strCommentaire1.clear();
    m_strCommentaire2.clear();
    m_strCommentaire3.clear();
    m_strReference.clear();
    m_strTypeFigure = "FIGURE";
    m_strSignature.clear();
    m_strNumeroPage.clear();
}

void CCartoucheTassement::WriteSection(std::string& out) const {
    out += "#CARTOUCHE\n";
    for (const std::string* s : {&m_strTitre, &m_strCommentaire1, &m_strCommentaire2, &m_strCommentaire3,
                                 &m_strReference, &m_strSignature, &m_strNumeroPage, &m_strTypeFigure}) {
        out += *s;
        out += '\n';
    }
}

// Starts at the title, so the "#CARTOUCHE" line must already be consumed. The order here has to
// match WriteSection, with the figure type last.
bool CCartoucheTassement::ReadSection(StudyLines& in) {
    for (std::string* s : {&m_strTitre, &m_strCommentaire1, &m_strCommentaire2, &m_strCommentaire3, &m_strReference,
                           &m_strSignature, &m_strNumeroPage, &m_strTypeFigure}) {
        if (!in.Next(*s)) {
            in.Fail("cartouche incomplet (ligne " + std::to_string(in.LineNumber()) + ")");
            return false;
        }
    }
    return true;
}

std::size_t CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string FirstCharacters(const std::string& utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and only C3
        // counts.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == count) return utf8.substr(0, i);
            ++seen;
        }
    }
    return utf8;
}

std::string CCartoucheTassement::EngineTitle() const { return FirstCharacters(m_strTitre, 72); }

}  // namespace lumarel
