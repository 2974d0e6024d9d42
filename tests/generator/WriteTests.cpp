// The writing of the output when moves fail part-way, and when undoing them fails too: no file of the last good
// run may be lost. The command line tests cover the failures a real file system gives (a directory in the way).

#include "model.h"
#include "output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace qelgen_test {
namespace {

namespace fs = std::filesystem;

// Renames fail from call firstFailing to call lastFailing (counting from 1); removals fail when removalsFail.
struct FailingMoves : qelgen::FileMoves {
    int firstFailing = 0, lastFailing = 0;
    bool removalsFail = false;
    int renames = 0;
    FailingMoves(int first, int last, bool removals) : firstFailing(first), lastFailing(last), removalsFail(removals) {}
    void Rename(const fs::path& from, const fs::path& to, std::error_code& error) override {
        ++renames;
        if (renames >= firstFailing && renames <= lastFailing)
            error = std::make_error_code(std::errc::io_error);
        else
            FileMoves::Rename(from, to, error);
    }
    void Remove(const fs::path& path, std::error_code& error) override {
        if (removalsFail)
            error = std::make_error_code(std::errc::io_error);
        else
            FileMoves::Remove(path, error);
    }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every entry below root: a file's content, or "/" for a directory.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).generic_string()] = entry.is_directory() ? "/" : Read(entry.path());
    return tree;
}

// Every file changes and a new one in a new directory comes amid them. The renames, in order: a.h aside (1) and
// in (2), b.h 3 and 4, dir/c.h 5 and 6, dir/sub/e.h in (7), dir/d.h 8 and 9; then the undo's, in reverse.
const std::vector<qelgen::GeneratedFile> kOld = {{"a.h", "a1"}, {"b.h", "b1"}, {"dir/c.h", "c1"}, {"dir/d.h", "d1"}};
const std::vector<qelgen::GeneratedFile> kNew = {
    {"a.h", "a2"}, {"b.h", "b2"}, {"dir/c.h", "c2"}, {"dir/sub/e.h", "e2"}, {"dir/d.h", "d2"}};

class Write : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("qelgen_write_" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Failure(qelgen::FileMoves& moves) {
        try {
            qelgen::WriteChanged(root.string(), kNew, moves);
        } catch (const qelgen::SchemaError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the write did not fail";
        return "";
    }

    fs::path root;
};

TEST_F(Write, FailedUndoKeepsTheOldFilesItCouldNotMoveBack) {
    struct Case {
        int firstFailing, lastFailing;
        bool removalsFail;
        std::string failingFile;
        std::vector<std::string> kept;    // old files left in the staging directory
        std::vector<std::string> strays;  // new files left in place
    };
    const int always = 1000;
    const Case cases[] = {
        {1, 1, false, "a.h", {}, {}},
        {4, 4, false, "b.h", {}, {}},
        {9, 9, false, "dir/d.h", {}, {}},
        {2, always, false, "a.h", {"a.h"}, {}},
        {4, always, false, "b.h", {"a.h", "b.h"}, {}},
        {8, always, false, "dir/d.h", {"a.h", "b.h", "dir/c.h"}, {}},
        {9, always, false, "dir/d.h", {"a.h", "b.h", "dir/c.h", "dir/d.h"}, {}},
        // Moving an old file back replaces the new one that could not be removed.
        {8, 8, true, "dir/d.h", {}, {"dir/sub/e.h"}},
        {8, always, true, "dir/d.h", {"a.h", "b.h", "dir/c.h"}, {"dir/sub/e.h"}},
    };
    const fs::path staging = root / ".qelgen-staging", kept = staging / "old";
    for (const Case& c : cases) {
        SCOPED_TRACE("renames failing from " + std::to_string(c.firstFailing) + " to " + std::to_string(c.lastFailing) +
                     (c.removalsFail ? ", removals failing" : ""));
        fs::remove_all(root);
        ASSERT_EQ(4, qelgen::WriteChanged(root.string(), kOld));
        const auto before = Snapshot(root);

        FailingMoves moves(c.firstFailing, c.lastFailing, c.removalsFail);
        const std::string message = Failure(moves);
        EXPECT_EQ(0u, message.find("cannot write " + (root / c.failingFile).string() + ": ")) << message;

        // Each old file is at its place or kept, and the message names the kept ones and where they are.
        for (const auto& f : kOld) {
            const bool isKept = std::find(c.kept.begin(), c.kept.end(), f.path) != c.kept.end();
            EXPECT_EQ(f.content, Read((isKept ? kept : root) / f.path)) << f.path;
            EXPECT_EQ(isKept, message.find("\n    " + f.path) != std::string::npos) << f.path << " in\n" << message;
        }
        for (const auto& stray : c.strays) {
            EXPECT_TRUE(fs::exists(root / stray)) << stray;
            EXPECT_NE(std::string::npos, message.find("could not be removed from " + root.string() + ":\n    " + stray))
                << message;
        }
        if (c.kept.empty() && c.strays.empty()) {
            EXPECT_EQ(std::string::npos, message.find("undoing")) << message;
        }
        if (c.kept.empty()) {
            auto expected = before;
            for (const auto& stray : c.strays) expected[stray] = "e2";
            if (!c.strays.empty()) expected["dir/sub"] = "/";
            EXPECT_EQ(expected, Snapshot(root)) << message;
            continue;
        }
        const std::string count = c.kept.size() == 1 ? "1 file" : std::to_string(c.kept.size()) + " files";
        EXPECT_NE(std::string::npos, message.find("undoing the run failed too:\n  " + count + " of the last good run could "
                                                  "not be moved back; they are kept in " + kept.string()))
            << message;
        EXPECT_FALSE(fs::exists(staging / "new"));

        // The next run refuses and changes nothing, also when nothing would change.
        const auto left = Snapshot(root);
        for (const auto* files : {&kNew, &kOld}) {
            try {
                qelgen::WriteChanged(root.string(), *files);
                ADD_FAILURE() << "a run wrote over the kept files";
            } catch (const qelgen::SchemaError& e) {
                EXPECT_EQ(kept.string() + " holds files of the last good run that a failed or killed run moved aside: "
                          "move them back to the same paths in " + root.string() + ", or delete the directory; "
                          "nothing written", e.what());
            }
            EXPECT_EQ(left, Snapshot(root));
        }

        // Doing as the message says gives back the last good run's tree, and the next run writes.
        for (const auto& path : c.kept) fs::rename(kept / path, root / path);
        fs::remove_all(staging);
        auto expected = before;
        for (const auto& stray : c.strays) expected[stray] = "e2";
        if (!c.strays.empty()) expected["dir/sub"] = "/";
        EXPECT_EQ(expected, Snapshot(root));
        EXPECT_EQ(c.strays.empty() ? 5 : 4, qelgen::WriteChanged(root.string(), kNew));
    }
}

// What a killed run leaves in the staging directory: staged new files go at the next run, old ones it moved aside
// stop it; an empty directory is not a file.
TEST_F(Write, LeftoverStagingDirectory) {
    struct Case {
        std::vector<std::string> files, dirs;  // below the staging directory
        bool refused;
    };
    const Case cases[] = {
        {{"new/a.h", "new/dir/c.h"}, {}, false},
        {{"new/dir/c.h"}, {"old/dir"}, false},
        {{"new/dir/c.h", "old/dir/c.h"}, {}, true},
        {{"old/a.h"}, {}, true},
    };
    const fs::path staging = root / ".qelgen-staging";
    for (const Case& c : cases) {
        for (const auto* files : {&kOld, &kNew}) {
            SCOPED_TRACE((c.files.empty() ? "" : c.files.back()) + (files == &kOld ? ", nothing changed" : ", changed"));
            fs::remove_all(root);
            ASSERT_EQ(4, qelgen::WriteChanged(root.string(), kOld));
            for (const auto& dir : c.dirs) fs::create_directories(staging / dir);
            for (const auto& file : c.files) {
                fs::create_directories((staging / file).parent_path());
                std::ofstream(staging / file) << "stale";
            }
            const auto before = Snapshot(root);
            if (c.refused) {
                EXPECT_THROW(qelgen::WriteChanged(root.string(), *files), qelgen::SchemaError);
                EXPECT_EQ(before, Snapshot(root));
            } else {
                EXPECT_EQ(files == &kOld ? 0 : 5, qelgen::WriteChanged(root.string(), *files));
                EXPECT_FALSE(fs::exists(staging));
            }
        }
    }
}

}  // namespace
}  // namespace qelgen_test
