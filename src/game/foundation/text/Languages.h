// The language codes: two lower-case letters of the language and two upper-case letters of the
// region. A code is the name of a Languages value, the id of a text column and what the
// settings store.
#pragma once

#include <optional>
#include <string_view>

namespace md::Corvix {

// clang-format off
#define MD_LANGUAGES(X) \
    X(enUS) X(arSA) X(frFR) X(zhCN) X(zhTW) X(deDE) X(itIT) X(jaJP) X(koKR) X(plPL) \
    X(ptBR) X(ruRU) X(esES) X(esMX) X(caES) X(bnBD) X(bgBG) X(zhHK) X(afZA) X(arAE) \
    X(arBH) X(arDZ) X(arEG) X(arIQ) X(arJO) X(arKW) X(arLB) X(arLY) X(arMA) X(arOM) \
    X(arQA) X(arSY) X(arTN) X(arYE) X(azAZ) X(beBY) X(bsBA) X(csCZ) X(cyGB) X(daDK) \
    X(deAT) X(deCH) X(deLI) X(deLU) X(dvMV) X(elGR) X(enAU) X(enBZ) X(enCA) X(enGB) \
    X(enIE) X(enJM) X(enNZ) X(enPH) X(enTT) X(enZA) X(enZW) X(esAR) X(esBO) X(esCL) \
    X(esCO) X(esCR) X(esDO) X(esEC) X(esGT) X(esHN) X(esNI) X(esPA) X(esPE) X(esPR) \
    X(esPY) X(esSV) X(esUY) X(esVE) X(etEE) X(euES) X(faIR) X(fiFI) X(foFO) X(frBE) \
    X(frCA) X(frCH) X(frLU) X(frMC) X(glES) X(guIN) X(heIL) X(hiIN) X(hrBA) X(hrHR) \
    X(huHU) X(hyAM) X(idID) X(isIS) X(itCH) X(kaGE) X(kkKZ) X(knIN) X(kyKG) X(ltLT) \
    X(lvLV) X(miNZ) X(mkMK) X(mnMN) X(mrIN) X(msBN) X(msMY) X(mtMT) X(nbNO) X(nlBE) \
    X(nlNL) X(nnNO) X(nsZA) X(paIN) X(psAR) X(ptPT) X(quBO) X(quEC) X(quPE) X(roRO) \
    X(saIN) X(seFI) X(seNO) X(seSE) X(skSK) X(siSI) X(sqAL) X(srBA) X(svFI) X(svSE) \
    X(swKE) X(taIN) X(teIN) X(thTH) X(tlPH) X(tnZA) X(trTR) X(ttRU) X(ukUA) X(urPK) \
    X(uzUZ) X(viVN) X(xhZA) X(zhMO) X(zhSG) X(zuZA)
// clang-format on

enum class Languages : int {
#define MD_LANGUAGE_VALUE(code) code,
    MD_LANGUAGES(MD_LANGUAGE_VALUE)
#undef MD_LANGUAGE_VALUE
};

inline constexpr std::string_view LanguageNames[] = {
#define MD_LANGUAGE_NAME(code) #code,
    MD_LANGUAGES(MD_LANGUAGE_NAME)
#undef MD_LANGUAGE_NAME
};

inline constexpr std::string_view NameOf(Languages language) { return LanguageNames[static_cast<int>(language)]; }

inline std::optional<Languages> LanguageFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(LanguageNames)); i++)
        if (LanguageNames[i] == name) return static_cast<Languages>(i);
    return std::nullopt;
}

}  // namespace md::Corvix
