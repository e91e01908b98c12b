#include "common/widgets/ShownAtRead.h"

#include "common/ChangedElsewhereBox.h"
#include "common/TypedOverChange.h"
#include "common/widgets/StoreOverAsk.h"
#include "platform/notice/MessageBox.h"

#include <QString>
#include <QStringList>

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
    const TypedOverChange over = TypedOverChange::Of(
        shown, wasRead, now, [](const ShownValue& v) { return std::make_pair(v.field, v.row); }, TypedIn);
    for (std::size_t i : over.typed)
        PutShownValue(shown[i]);
    const bool both = !over.both.empty();
    return both ? dao::ReadMark::Laid::BothChanged : dao::ReadMark::Laid::Clear;
}
