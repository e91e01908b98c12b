#pragma once

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

// The three-way rule of a save that found the report changed by another
// machine since a window's read, over what the window showed (`shown`), what
// it showed right after the read (`wasRead`) and what it shows read again
// (`now`), value by value in one order. `placeOf(v)` gives a value's place:
// its field or grid (only told apart) and its row, 0 for a field of its own;
// `typedIn(v)` whether the user types in it. Each value has a `value` member.
struct TypedOverChange {
    // Typed since the read and otherwise than the file holds now: what goes
    // back over the file.
    std::vector<std::size_t> typed;
    // Of those, the ones the file holds otherwise than at the read too:
    // changed on both sides. A grid's row counts as one value, changed there
    // in any cell the user types in.
    std::vector<std::size_t> both;

    template <class Value, class PlaceOf, class TypedIn>
    static TypedOverChange Of(const std::vector<Value>& shown, const std::vector<Value>& wasRead,
                              const std::vector<Value>& now, PlaceOf placeOf, TypedIn typedIn)
    {
        const std::size_t n = std::min({shown.size(), wasRead.size(), now.size()});
        std::set<decltype(placeOf(now[0]))> rowsChangedThere;
        for (std::size_t i = 0; i < n; ++i)
            if (placeOf(now[i]).second > 0 && typedIn(now[i]) && now[i].value != wasRead[i].value)
                rowsChangedThere.insert(placeOf(now[i]));
        TypedOverChange out;
        for (std::size_t i = 0; i < n; ++i) {
            const auto place = placeOf(shown[i]);
            if (place != placeOf(now[i]) || !typedIn(shown[i]) || shown[i].value == wasRead[i].value ||
                shown[i].value == now[i].value)
                continue;  // not typed here, or typed as the file holds it now
            out.typed.push_back(i);
            if (place.second > 0 ? rowsChangedThere.count(place) > 0 : now[i].value != wasRead[i].value)
                out.both.push_back(i);
        }
        return out;
    }
};
