/*
 * Tests text-file storage on two levels. A contract suite runs the same cases against the disk and
 * the in-memory storage, and a second suite covers what concerns the disk alone: replacing a file
 * without ever damaging the old one, and reporting failures. The disk tests work in a temporary
 * folder of their own. Some change process-wide state, such as resource limits or the working
 * directory, and have to restore it before their checks or confine it to a child process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "host/core/World.h"
#include "host/storage/FileStorage.h"
#include "host/storage/MemoryStorage.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

// Owns a new folder for the length of one test and deletes it with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string and not a
        // temporary.
        std::string pattern = (fs::temp_directory_path() / "rotwave-storage-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // Passing an error code keeps remove_all from throwing file system errors, which would end
        // the process if they escaped a destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Reads past the storage under test, so a check of what is on disk does not lean on ReadAll.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The contract every storage keeps, run against the disk and the in-memory one.
struct StorageKind {
    const char* name;
    std::function<std::unique_ptr<Storage>(World&, const fs::path&)> make;
};

class StorageContractTest : public ::testing::TestWithParam<StorageKind> {
protected:
    // Neither level of nested/data exists yet, so the disk storage has to create both. The storage
    // is declared last because it is built from the world and the folder, and it is destroyed
    // before them.
    StorageContractTest() : storage(GetParam().make(world, folder.Path() / "nested" / "data")) {}

    TempFolder folder;
    World world;
    std::unique_ptr<Storage> storage;
};

TEST_P(StorageContractTest, WriteReplacesTheWholeFileAndReadsBack) {
    const std::string path = storage->DataPath() + "/money.json";
    EXPECT_FALSE(storage->Exists(path));
    EXPECT_FALSE(storage->ReadAll(path).has_value());

    ASSERT_TRUE(storage->WriteAll(path, "{\"value\":1250}"));
    EXPECT_FALSE(storage->Exists(storage->DataPath())) << "the folder itself is not a stored file";
    EXPECT_FALSE(storage->ReadAll(storage->DataPath()).has_value());
    EXPECT_TRUE(storage->Exists(path));
    EXPECT_EQ(storage->ReadAll(path), "{\"value\":1250}");

    ASSERT_TRUE(storage->WriteAll(path, "{\"value\":7}"));  // shorter: nothing of the old text may remain
    EXPECT_EQ(storage->ReadAll(path), "{\"value\":7}");
    EXPECT_EQ(storage->ReadAll("money.json"), "{\"value\":7}") << "relative names are inside the data folder";
}

TEST_P(StorageContractTest, EmptyTextIsAFileThatExists) {
    ASSERT_TRUE(storage->WriteAll("tutor.json", ""));
    EXPECT_TRUE(storage->Exists("tutor.json"));
    // An empty file must stay distinct from a missing one, for which ReadAll returns no value at
    // all.
    EXPECT_EQ(storage->ReadAll("tutor.json"), "");
}

TEST_P(StorageContractTest, RenameMovesTheFileAndFailsWhenItIsMissing) {
    ASSERT_TRUE(storage->WriteAll("level.json", "{\"value\":3}"));
    ASSERT_TRUE(storage->WriteAll("level.json.corrupt", "old"));
    // The target already exists, so the rename has to replace it and not fail.
    EXPECT_TRUE(storage->Rename("level.json", "level.json.corrupt"));
    EXPECT_FALSE(storage->Exists("level.json"));
    EXPECT_EQ(storage->ReadAll("level.json.corrupt"), "{\"value\":3}");
    EXPECT_FALSE(storage->Rename("level.json", "elsewhere.json"));
}

// The last lambda names each case after its storage, so results end in /File or /Memory and not in
// a running number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StorageContractTest,
    ::testing::Values(StorageKind{"File",
                                  [](World& w, const fs::path& p) -> std::unique_ptr<Storage> {
                                      return std::make_unique<FileStorage>(w, p.string());
                                  }},
                      StorageKind{"Memory",
                                  [](World& w, const fs::path& p) -> std::unique_ptr<Storage> {
                                      return std::make_unique<MemoryStorage>(w, p.string());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class FileStorageTest : public ::testing::Test {
protected:
    FileStorageTest() : storage(world, (folder.Path() / "data").string()) {
        world.GetLog().AddSink(log);
    }
    int Warnings() const {
        int n = 0;
        for (const auto& e : log->Entries()) n += e.kind == LogKind::Warning;
        return n;
    }

    TempFolder folder;
    World world;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    // Built from folder and world, so it has to stay below both.
    FileStorage storage;
};

TEST_F(FileStorageTest, WriteLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(storage.WriteAll("HP.json", "{\"price\":200,\"value\":1.5,\"level\":2}"));
    ASSERT_TRUE(storage.WriteAll("HP.json", "{\"price\":300,\"value\":2,\"level\":3}"));
    std::vector<std::string> names;
    // A temporary file left by either write would appear as a second name.
    for (const auto& entry : fs::directory_iterator(folder.Path() / "data")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"HP.json"}));
    EXPECT_EQ(FileText(folder.Path() / "data" / "HP.json"), "{\"price\":300,\"value\":2,\"level\":3}");
}

TEST_F(FileStorageTest, WriteInterruptedByTheProcessDyingLeavesTheOldFileIntact) {
    const std::string old = "{\"value\":1250}";
    ASSERT_TRUE(storage.WriteAll("money.json", old));
    // One MiB is far beyond the 64 KiB limit set below, so this write cannot finish.
    const std::string big(1 << 20, '7');

    // The child dies part-way through writing: the kernel kills it once the file passes 64 KiB.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGXFSZ dumps core by default, and a limit of 0 prevents the core file.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The signal should end the child inside this call. If the write returns after all, _exit
        // stops the child before it can run further tests or delete the parent's folder, and the
        // parent sees a normal exit where it expects a signal.
        storage.WriteAll("money.json", big);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was expected to be cut off";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The cut-off write went to a separate temporary file, so money.json itself was never touched.
    EXPECT_EQ(storage.ReadAll("money.json"), old);
    // The next write goes through and replaces the stray half-written temporary file.
    ASSERT_TRUE(storage.WriteAll("money.json", "{\"value\":9}"));
    EXPECT_EQ(storage.ReadAll("money.json"), "{\"value\":9}");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path() / "data")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(FileStorageTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    ASSERT_TRUE(storage.WriteAll("level.json", "{\"value\":3}"));
    // A write that cannot finish (file size limit, signal ignored: write() fails with EFBIG).
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit alone. An unprivileged process that lowered its hard limit could not
    // raise it again afterwards.
    rlimit small{16, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is only stored here and checked once the limit is back, because test output sent
    // to a file would run into the same 16 bytes.
    bool ok = storage.WriteAll("level.json", std::string(1000, '1'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_EQ(storage.ReadAll("level.json"), "{\"value\":3}");
    EXPECT_EQ(Warnings(), 1);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path() / "data")) ++files;
    EXPECT_EQ(files, 1) << "the temporary file is removed";
}

TEST_F(FileStorageTest, UnwritableFolderIsReportedOncePerFileAndTheGameGoesOn) {
    // A folder below a plain file can never be made, even by root.
    std::ofstream(folder.Path() / "blocker") << "x";
    storage.SetDataPath((folder.Path() / "blocker" / "data").string());
    std::vector<std::string> said;
    storage.SetFailureListener([&](const std::string& line) { said.push_back(line); });

    EXPECT_FALSE(storage.WriteAll("money.json", "{\"value\":1}"));
    EXPECT_FALSE(storage.WriteAll("money.json", "{\"value\":2}"));
    EXPECT_FALSE(storage.WriteAll("level.json", "{\"value\":2}"));
    EXPECT_FALSE(storage.Exists("money.json"));
    EXPECT_FALSE(storage.ReadAll("money.json").has_value());
    // Three writes failed but only two files were involved: the second failure of money.json stays
    // silent, so the warnings, the listener's lines and the failed-file count all come to 2.
    EXPECT_EQ(Warnings(), 2);
    const std::string where = (folder.Path() / "blocker" / "data").string();
    EXPECT_EQ(said, (std::vector<std::string>{
                        "cannot store money.json in " + where + ": the folder cannot be made (Not a directory)",
                        "cannot store level.json in " + where + ": the folder cannot be made (Not a directory)"}));
    EXPECT_EQ(storage.FailedFiles(), 2);

    world.Step();  // nothing else breaks
}

TEST_F(FileStorageTest, ARelativeFolderIsResolvedOnceAgainstTheWorkingDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    FileStorage relative(world, "rel/");
    // Paths built from the data path land in the folder itself, not in a copy nested inside it.
    const bool written = relative.WriteAll(relative.DataPath() + "/level.json", "{\"value\":2}");
    fs::current_path(before);
    EXPECT_TRUE(written);
    // The old working directory is back by now, so a folder resolved only on request would come
    // out in the wrong place. The trailing slash of "rel/" is gone as well.
    EXPECT_EQ(relative.DataPath(), (folder.Path() / "rel").string());
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "rel" / "level.json"));
}

TEST(StorageModuleTest, EveryWorldStoresOnDiskInTheDefaultFolderUntilTestsSwapItOut) {
    World world;
    // The cast gives null for any other kind of storage, so the assertion below checks the type.
    auto* onDisk = dynamic_cast<FileStorage*>(&world.Get<Storage>());
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(onDisk->DataPath(), FileStorage::DefaultFolder());
    EXPECT_NE(onDisk->DataPath(), FileStorage::UserDataFolder()) << "test runs keep away from the user's data";

    world.SetModule(ModuleSlot::Storage, std::make_unique<MemoryStorage>(world));
    auto& memory = dynamic_cast<MemoryStorage&>(world.Get<Storage>());
    ASSERT_TRUE(world.Get<Storage>().WriteAll(world.Get<Storage>().DataPath() + "/coins.json", "1"));
    // The in-memory storage uses /data as its default folder and keys its files by full path.
    EXPECT_EQ(memory.Files().count("/data/coins.json"), 1u);
    // From here on writes are refused while the earlier text stays readable, which matches how the
    // disk storage behaves when a write fails.
    memory.SetWritable(false);
    EXPECT_FALSE(memory.WriteAll("coins.json", "2"));
    EXPECT_EQ(memory.ReadAll("coins.json"), "1");
}

}  // namespace
}  // namespace host::testing
