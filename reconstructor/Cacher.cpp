/*
 * Wraps a reconstruction functor with a per-game cache. For the input's game id, operator() looks
 * up the stored state. If the input asks for the cache and is compatible with it, the
 * reconstructor receives that state extended by the input instead of the input itself. The cache
 * carried by the output then replaces the stored entry.
 */
#include "reconstructor/Cacher.h"

#include <string>
#include <utility>

#include "base/Debug.h"
#include "base/GameData.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::reconstructor {

namespace {

constexpr int LOG_SENDER_ID = 512;
constexpr const char* LOG_SENDER = "Cacher::operator()";

// Null handles print as "null", so the summary can still show a missing cache or output.
std::string structureOf(const base::GameDataValHandle& record) {
    return record.isNull() ? "null" : record->getEventList().toStructureString();
}

// The cached state with the input's newer scans and clock readings, open or closed as the input.
base::GameDataValHandle expand(base::GameDataValHandle cache,
                               const base::GameDataValHandle& input) {
    // The cache is opened before expandWith and then takes the input's closed flag, so an open
    // input leaves an open result and a closed input a closed one.
    if (std::as_const(cache)->scansClosed()) {
        base::SimpleLog::writeLevel3(
            base::LogMessage("Cache's scans closed; setting it open for expanding...",
                             LOG_SENDER_ID, LOG_SENDER, 1, "Reopen"));
        cache->setScansClosed(false);
    }
    cache->expandWith(input);
    cache->setScansClosed(input->scansClosed());
    return cache;
}

}  // namespace

Cacher::Cacher(base::RefHandle<base::GameDataFunctor> reconstructor)
    : reconstructor_(std::move(reconstructor)) {}

base::GameDataValHandle Cacher::operator()(base::GameDataValHandle input) {
    const base::GameData& in = *std::as_const(input);
    // operator[] inserts a default handle for an unseen game id; that entry is overwritten below
    // in any case.
    const base::GameDataValHandle oldCache = caches_[in.getGameId()];
    const bool compatible = oldCache.isNotNull() && in.isCompatibleWith(oldCache);
    const bool wanted = in.getSettings().getReconstructorSettings().getUseCache();
    const bool useCache = compatible && wanted;
    const base::GameDataValHandle updatedInput = useCache ? expand(oldCache, input) : input;

    base::GameDataValHandle output = (*reconstructor_)(updatedInput);
    const base::GameDataValHandle newCache = std::as_const(output)->getCache();
    // Stored unconditionally, so a null cache from the reconstructor makes the next input of this
    // game skip the cache.
    caches_[in.getGameId()] = newCache;

    if (base::Debug::getLevel() >= 4) {
        std::string text = "input=" + structureOf(input) + " oldCache=" + structureOf(oldCache);
        if (useCache) {
            text += " useCache updatedInput=" + structureOf(updatedInput);
        } else if (!wanted) {
            text += " input does not use cache";
        } else if (oldCache.isNull()) {
            text += " not compatible, because oldCache is null";
        } else {
            text += " not compatible; oldCache is not null";
        }
        text += " New cache=" + structureOf(newCache) + " output=" + structureOf(output);
        base::SimpleLog::writeLevel4(
            base::LogMessage(text, LOG_SENDER_ID, LOG_SENDER, 2, "Summary"));
    }
    return output;
}

}  // namespace zanthmerlow::reconstructor
