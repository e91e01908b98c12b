#pragma once

#include <QString>

// The word rules of the web CSV lines: the receiving service knows only its own
// lists of words, so a report's typed texts are mapped onto them. Every search
// and comparison is exact (case, width and kana type count).
namespace webcsv {

// The court's name from the addressee (F_SAIBAN_NAME): what stands before
// "執行官" or "裁判官", without a closing "御中".
QString GetChikuName(const QString& text);
// The officer's name from the addressee: what follows "執行官" (or, in its
// place, "裁判官"), without a closing "殿" or "様"; "" when neither word is in it.
QString GetShikkokanName(const QString& text);
// The text without "(", "（", ")" and "）".
QString RemoveBrackets(const QString& text);
// The structure class "ＳＲＣ造", "ＲＣ造", "Ｓ造", "Ｗ造" or "その他"; only
// full-width letters count ("RC造" is "その他").
QString KozoToWeb(const QString& text);

// A land category as stored when it is one of the 13 registered ones (half-
// width blanks left out for the comparison only), else "その他".
QString ChimokuToWeb(const QString& text);
// "宅地", "農地", "山林" (also for "林地") or "その他".
QString ChimokuToRuikei(const QString& text);
// The land type F_RUIKEI: 0 built-on site, 1 vacant land, 2 leased land; any
// other code "".
QString RuikeiToWeb(double code);
// A building's use when the list has it, else "その他".
QString TateYotoToWeb(const QString& text);
// A condominium building's use when the list has it, else "その他".
QString ManYotoToWeb(const QString& text);
// A site right when the list has it, else "その他".
QString SikitiKenriToWeb(const QString& text);

}  // namespace webcsv
