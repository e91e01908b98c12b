#include "common/widgets/ShownAtRead.h"

#include "common/ChangedElsewhereBox.h"
#include "common/widgets/StoreOverAsk.h"
#include "platform/notice/MessageBox.h"

#include <QString>
#include <QStringList>

#include <set>
#include <utility>

void ShownAtRead::Take()
{
    shown_ = ListShownValues(window_);
}

bool ShownAtRead::Untouched() const
{
    return SameShownValues(ListShownValues(window_), shown_);
}

dao::ReadMark::Laid ShownAtRead::LayTypedOverRead(const std::function<void()>& read, const QString& machine)
{
    const ShownValues shown = ListShownValues(window_);
    const ShownValues wasRead = shown_;
    if (shown.size() != wasRead.size())
        return dao::ReadMark::Laid::BothChanged;  // its rows are its own now: no place of theirs to lay them in
    read();
    const ShownValues now = shown_;
    if (now.size() != shown.size()) {
        // The other machine added or removed rows: what was typed has no place
        // of its own in what the file holds now.
        QStringList typed;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (TypedIn(shown[i]) && shown[i].value != wasRead[i].value)
                typed << QStringLiteral("・") + (shown[i].value.isEmpty() ? QStringLiteral("（空欄）") : shown[i].value);
        WithoutHourglass([&] {
            ui::msgBox(ChangedElsewhereHead(machine) + QStringLiteral("\r\n\r\nこの画面で入力した内容：\r\n") +
                           typed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n画面を読み直しました。"),
                       ui::MsgIcon::Exclamation);
        });
        return dao::ReadMark::Laid::NotLaid;
    }
    // A grid row counts as one value: changed there in any cell typed in.
    std::set<std::pair<const QWidget*, int>> rowsChangedThere;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].row > 0 && TypedIn(now[i]) && now[i].value != wasRead[i].value)
            rowsChangedThere.insert({now[i].field, now[i].row});
    bool both = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].field != now[i].field || !TypedIn(shown[i]) || shown[i].value == wasRead[i].value ||
            shown[i].value == now[i].value)
            continue;  // not typed here, or typed as the file holds it now
        both = both || (shown[i].row > 0 ? rowsChangedThere.count({shown[i].field, shown[i].row}) > 0
                                         : now[i].value != wasRead[i].value);
        PutShownValue(shown[i]);
    }
    return both ? dao::ReadMark::Laid::BothChanged : dao::ReadMark::Laid::Clear;
}
