// Remote content: updated catalogs and downloadable files from a content
// source (a folder or an http(s) address), cached under the data folder.
#include <fstream>
#include <iterator>
#include <set>

#include "Vell/Assets/AssetState.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Http/Http.h"

namespace Vell {
namespace {

// The one catalog id that CheckForCatalogUpdates reports and UpdateCatalogs accepts.
constexpr const char* kMainCatalog = "AddressablesMainContentCatalog";

bool IsHttpUrl(std::string_view url) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is case-sensitive.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Keys of remote-content calls never become paths, but a key that looks like
// one is refused outright rather than passed along.
bool IsSafeKey(std::string_view key) {
    // ".." is looked for anywhere in the key, so "v1..2" is refused here, although
    // IsSafeRelativePath would accept it as a file name.
    return !key.empty() && key.find('/') == std::string_view::npos &&
           key.find('\\') == std::string_view::npos && key.find("..") == std::string_view::npos;
}

// Fetches a file of the content source, calling back on the main thread.
void Fetch(const std::string& file, std::function<void(std::optional<std::string>, std::string)> done) {
    const RemoteContentSource& src = Detail::Assets().remote;
    if (!Catalog::IsSafeRelativePath(file)) {
        done(std::nullopt, "Refused the unsafe content file \"" + file + "\"");
        return;
    }
    // A folder wins over an address when both are set. The path is copied into the callback, so a
    // later SetRemoteSource does not change a fetch already asked for.
    if (!src.folder.empty()) {
        Detail::Assets().Defer([path = src.folder / file, file, done] {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                done(std::nullopt, "The content file \"" + file + "\" cannot be read");
                return;
            }
            done(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), {});
        });
        return;
    }
    if (!IsHttpUrl(src.baseUrl)) {
        done(std::nullopt, "No content source is set");
        return;
    }
    std::string url = src.baseUrl;
    // back() is valid because IsHttpUrl has ruled out an empty address. A base ending in "content"
    // and the file "catalog.json" join as "content/catalog.json".
    if (url.back() != '/') url += '/';
    HttpRequest request;
    request.url = url + file;
    request.connectTimeout = 10.0;
    request.timeout = 60.0;
    Http::Send(std::move(request), [file, done](const HttpResponse& r) {
        if (!r.IsSuccess()) {
            done(std::nullopt, "Fetching \"" + file + "\" failed: " + r.error);
            return;
        }
        done(r.body, {});
    });
}

// Hashes the whole cached file on each call, so a truncated or altered file counts as absent and
// is downloaded again. The entry needs a hash, which Parse guarantees for the remote entries
// passed in here.
bool CachedFileMatches(const CatalogEntry& e) {
    const std::filesystem::path path = Assets::ContentCacheFolder() / e.hash;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    return Md5::HexOfFile(path) == e.hash;
}

// The remote entries that the keys name, each once, in catalog order.
std::vector<const CatalogEntry*> RemoteEntries(const std::vector<std::string>& keys, std::string& error) {
    // Entries follow the order of the keys, then the order Locate gives; one reached through two
    // keys is listed at its first place. A single refused key drops the whole list and sets the
    // error, so callers must look at the error to tell this from having nothing to fetch.
    std::vector<const CatalogEntry*> out;
    std::set<const CatalogEntry*> seen;
    for (const std::string& key : keys) {
        if (!IsSafeKey(key)) {
            error = "Refused the content key \"" + key + "\"";
            return {};
        }
        for (const ResourceLocation& l : Detail::Assets().Locate(key))
            if (l.entry->remote && seen.insert(l.entry).second) out.push_back(l.entry);
    }
    return out;
}

class DownloadOperation final : public AsyncOperation {
public:
    DownloadOperation() : AsyncOperation(typeid(bool), "DownloadDependencies") {}
    DownloadStatus status;
    std::vector<const CatalogEntry*> todo;
    std::shared_ptr<const Catalog> keepAlive;
    float PercentComplete() const override { return status.Percent(); }

    void Next() {
        // With no reference left the download stops quietly, without completing.
        if (ReferenceCount() <= 0) return;
        if (todo.empty()) {
            status.IsDone = true;
            CompleteWith<bool>(true, true);
            return;
        }
        const CatalogEntry* e = todo.front();
        todo.erase(todo.begin());
        // A weak pointer keeps a running fetch from holding the operation alive. shared_from_this
        // needs the operation to be owned by a shared_ptr, as DownloadDependenciesAsync makes it.
        std::weak_ptr<AsyncOperationBase> weak = shared_from_this();
        Fetch(e->file, [weak, e](std::optional<std::string> body, std::string error) {
            auto self = std::static_pointer_cast<DownloadOperation>(weak.lock());
            // Tested before e is touched, because e points into the catalog that the operation's
            // keepAlive holds.
            if (!self || self->ReferenceCount() <= 0) return;
            if (!body) return self->Finish(false, std::move(error));
            // Checked before storing: the cache file is named by this hash, and
            // DirectoryAssetProvider reads it by that name without hashing it again.
            if (Md5::Hex(*body) != e->hash)
                return self->Finish(false, "The content file \"" + e->file + "\" does not match its hash");
            if (!Files::WriteAllTextAtomic(Assets::ContentCacheFolder() / e->hash, *body))
                return self->Finish(false, "The content file \"" + e->file + "\" could not be stored");
            self->status.DownloadedBytes += static_cast<std::int64_t>(body->size());
            self->Next();
        });
    }
    // Sets IsDone on failure too, so a status reader sees the end of a download whether or not it
    // worked.
    void Finish(bool ok, std::string error) {
        status.IsDone = true;
        CompleteWith<bool>(ok, ok, std::move(error));
    }
};

}  // namespace

std::filesystem::path Assets::CatalogCacheFolder() {
    return Files::persistentDataPath() / "com.vell.assets";
}
std::filesystem::path Assets::ContentCacheFolder() {
    return Files::persistentDataPath() / "AssetContentCache";
}

void Assets::SetRemoteSource(RemoteContentSource source) {
    // A refused address is cleared, but the rest of the source still replaces the former one, so a
    // folder given with it is used.
    if (!source.baseUrl.empty() && !IsHttpUrl(source.baseUrl)) {
        Log::Error("Content source refused: only http and https addresses are used");
        source.baseUrl.clear();
    }
    Detail::Assets().remote = std::move(source);
}

AsyncOperationHandle<bool> Assets::InitializeAsync() {
    auto op = std::make_shared<AsyncOperation>(typeid(bool), "Initialize");
    Detail::Assets().Defer([op] {
        // The operation succeeds either way; its value tells whether a catalog is loaded.
        if (op->ReferenceCount() > 0) op->CompleteWith<bool>(!Detail::Assets().locators.empty(), true);
    });
    return AsyncOperationHandle<bool>(op);
}

AsyncOperationHandle<std::vector<std::string>> Assets::CheckForCatalogUpdates() {
    auto op = std::make_shared<AsyncOperation>(typeid(std::vector<std::string>), "CheckCatalogs");
    Fetch("catalog.json", [op](std::optional<std::string> text, std::string error) {
        if (op->ReferenceCount() <= 0) return;
        if (!text) return op->CompleteWith<std::vector<std::string>>({}, false, std::move(error));
        try {
            // A catalog that does not parse throws before fetched is assigned, so an earlier
            // fetched catalog stays as it was.
            Catalog remote = Catalog::Parse(*text, "remote catalog");
            const auto& locators = Detail::Assets().locators;
            const std::string current =
                locators.empty() ? std::string() : locators.front()->catalog()->version;
            std::vector<std::string> changed;
            // Versions are compared for difference, not order, so an older remote version also
            // counts as a change. With no catalog loaded the current version is empty.
            if (remote.version != current) changed.push_back(kMainCatalog);
            // Kept even when the versions are equal, and moved only after the comparison has read
            // it.
            Detail::Assets().fetched = std::move(remote);
            op->CompleteWith<std::vector<std::string>>(changed, true);
        } catch (const std::exception& e) {
            op->CompleteWith<std::vector<std::string>>({}, false, e.what());
        }
    });
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> Assets::UpdateCatalogs(
    std::vector<std::string> catalogs) {
    using Result = std::vector<std::shared_ptr<ResourceLocator>>;
    auto op = std::make_shared<AsyncOperation>(typeid(Result), "UpdateCatalogs");
    Detail::Assets().Defer([op, catalogs] {
        if (op->ReferenceCount() <= 0) return;
        Result updated;
        // An empty list succeeds with an empty result. Each pass uses up the fetched catalog, so
        // naming the same id twice fails on the second pass, after the first has already replaced
        // the locator.
        for (const std::string& id : catalogs) {
            auto& fetched = Detail::Assets().fetched;
            if (id != kMainCatalog || !fetched) {
                op->CompleteWith<Result>({}, false, "Unknown catalog \"" + id + "\"");
                return;
            }
            auto catalog = std::make_shared<const Catalog>(std::move(*fetched));
            // Moving out of an optional leaves it engaged, so it is reset to make the next call
            // fail until a new check has fetched a catalog.
            fetched.reset();
            auto locator = std::make_shared<ResourceLocator>(kMainCatalog, catalog);
            auto& locators = Detail::Assets().locators;
            if (locators.empty())
                locators.push_back(locator);
            else
                locators.front() = locator;
            updated.push_back(locator);
        }
        op->CompleteWith<Result>(updated, true);
    });
    return AsyncOperationHandle<Result>(op);
}

AsyncOperationHandle<std::int64_t> Assets::GetDownloadSizeAsync(std::vector<std::string> keys) {
    auto op = std::make_shared<AsyncOperation>(typeid(std::int64_t), "DownloadSize");
    Detail::Assets().Defer([op, keys] {
        if (op->ReferenceCount() <= 0) return;
        std::string error;
        const std::vector<const CatalogEntry*> entries = RemoteEntries(keys, error);
        if (!error.empty()) return op->CompleteWith<std::int64_t>(0, false, error);
        std::int64_t bytes = 0;
        // With entries of 100 and 250 bytes and the first already cached, the result is 250. The
        // sizes are those the catalog states, 0 where it gives none.
        for (const CatalogEntry* e : entries)
            if (!CachedFileMatches(*e)) bytes += e->size;
        op->CompleteWith<std::int64_t>(bytes, true);
    });
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<bool> Assets::DownloadDependenciesAsync(std::vector<std::string> keys) {
    auto op = std::make_shared<DownloadOperation>();
    std::string error;
    // Runs within the call itself, cached files being hashed here. A refused key makes the list
    // empty, and the operation finishes as failed below.
    for (const CatalogEntry* e : RemoteEntries(keys, error)) {
        if (CachedFileMatches(*e)) continue;
        op->todo.push_back(e);
        op->status.TotalBytes += e->size;
    }
    if (!Detail::Assets().locators.empty()) op->keepAlive = Detail::Assets().locators.front()->catalog();
    if (!error.empty())
        op->Finish(false, error);
    else
        Detail::Assets().Defer([op] { op->Next(); });
    return AsyncOperationHandle<bool>(op);
}

DownloadStatus Assets::GetDownloadStatus(const AsyncOperationHandle<>& download) {
    if (!download.IsValid()) return {};
    if (auto* d = dynamic_cast<DownloadOperation*>(download.Operation())) return d->status;
    // Other kinds of operation carry no byte counts, so just their completion is reported.
    return DownloadStatus{0, 0, download.IsDone()};
}

}  // namespace Vell
