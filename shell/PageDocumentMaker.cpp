/*
 * Keeps the one installed maker of page documents and passes each request on to it, giving nullptr
 * while none is installed.
 */
#include "shell/PageDocumentMaker.h"

namespace {

PageDocumentMaker& installedMaker()
{
    static PageDocumentMaker maker;
    return maker;
}

}  // namespace

PageDocumentMaker SetPageDocumentMaker(PageDocumentMaker maker)
{
    PageDocumentMaker previous = std::move(installedMaker());
    // Needed even for an empty maker: a moved-from std::function is left in an unspecified state.
    installedMaker() = std::move(maker);
    return previous;
}

bool HasPageDocumentMaker()
{
    return static_cast<bool>(installedMaker());
}

std::unique_ptr<PageDocument> MakePageDocument(dao::Database& db, std::int32_t reportCode,
                                               const PrintProgress& progress)
{
    if (!installedMaker())
        return nullptr;
    return installedMaker()(db, reportCode, progress);
}
