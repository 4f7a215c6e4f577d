/*
 * Checks how the text of the mount table becomes a list of volumes: lines are parsed and
 * unescaped, matched with block devices in sysfs, given a kind and a name, and sorted by path. The
 * sysfs tree and label links are built in a fresh folder and passed in as paths, so the results do
 * not depend on the machine's drives. Path lookup and the readiness check are tested on their own.
 */
#include "system/MountInfo.h"
#include "system/SystemVolumes.h"
#include "system/Utf16.h"
#include "system/VolumeTable.h"

#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A sysfs tree as the kernel lays it out: devices under devices/, dev/block/MAJ:MIN links to
// them, partitions inside their disk's folder with a "partition" file.
class SysfsTree {
public:
    explicit SysfsTree(fs::path root) : m_root(std::move(root)) { fs::create_directories(m_root / "dev" / "block"); }

    // The link is relative to dev/block, so two steps up lead back to the root of the tree. The
    // removable file exists for whole disks alone.
    void Disk(const std::string& name, const std::string& number, bool removable)
    {
        const fs::path disk = m_root / "devices" / "pci0" / "block" / name;
        fs::create_directories(disk);
        std::ofstream(disk / "removable") << (removable ? "1\n" : "0\n");
        fs::create_directory_symlink("../../devices/pci0/block/" + name, m_root / "dev" / "block" / number);
    }
    // A partition has no removable file of its own, so whether it is removable must be read from
    // the disk's folder above it.
    void Partition(const std::string& disk, const std::string& name, const std::string& number)
    {
        const fs::path partition = m_root / "devices" / "pci0" / "block" / disk / name;
        fs::create_directories(partition);
        std::ofstream(partition / "partition") << "1\n";
        fs::create_directory_symlink("../../devices/pci0/block/" + disk + "/" + name,
                                     m_root / "dev" / "block" / number);
    }

private:
    fs::path m_root;
};

// Builds one mount table line. The optional fields stand before the lone dash, and the file system
// type and source after it, so a reader has to look for the dash instead of counting fields.
std::string Line(int id, const char* device, const char* root, const char* mount, const char* type,
                 const char* source, const char* optional = "shared:1")
{
    return std::to_string(id) + " 1 " + device + " " + root + " " + mount + " rw,relatime " + optional + " - " + type
        + " " + source + " rw\n";
}

} // namespace

TEST(MountInfo, DecodesFieldsAndSkipsMalformedLines)
{
    const std::string text = "22 1 8:17 / /media/u/My\\040Stick rw,nosuid shared:5 master:2 - vfat /dev/sdb1 rw\n"
                             "garbage line\n"
                             "23 1 8:x / /bad rw - ext4 /dev/sda rw\n"
                             "24 1 8:2 / /no-separator rw ext4 /dev/sda2 rw\n"
                             "25 1 0:22 / /proc rw - proc proc rw"; // no final newline
    const auto entries = parseMountInfo(text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].major, 8u);
    EXPECT_EQ(entries[0].minor, 17u);
    EXPECT_EQ(entries[0].root, "/");
    EXPECT_EQ(entries[0].mountPath, "/media/u/My Stick");
    EXPECT_EQ(entries[0].fileSystem, "vfat");
    EXPECT_EQ(entries[0].source, "/dev/sdb1");
    EXPECT_EQ(entries[1].mountPath, "/proc");
}

TEST(MountInfo, DecodesOnlyWholeOctalEscapes)
{
    // An escape is a backslash and three octal digits that fit a byte. \04 is too short, 8 is no
    // octal digit and \477 would be 319, so these stay as written.
    const struct {
        const char* field;
        const char* decoded;
    } cases[] = {
        {"a\\040b", "a b"},     {"tab\\011", "tab\t"}, {"back\\134slash", "back\\slash"},
        {"cut\\04", "cut\\04"}, {"not\\08x", "not\\08x"}, {"big\\477", "big\\477"},
        {"\\", "\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(decodeMountField(c.field), c.decoded);
    }
}

TEST(VolumeTable, KeepsOneWholeBlockDeviceMountPerDeviceInPathOrder)
{
    const fs::path root = testing_support::freshFolder("volumes");
    SysfsTree sysfs(root / "sys");
    sysfs.Disk("sda", "8:0", false);
    sysfs.Partition("sda", "sda2", "8:2");
    sysfs.Disk("sdb", "8:16", true);
    sysfs.Partition("sdb", "sdb1", "8:17");
    sysfs.Disk("sdc", "8:32", false);
    sysfs.Disk("sr0", "11:0", true);
    sysfs.Disk("fd0", "2:0", true);
    fs::create_directories(root / "labels");
    // Nothing here creates the targets, so a label can be matched only by the device name at the
    // end of its link. The link's own name carries the escaped label.
    fs::create_symlink("../../sdb1", root / "labels" / "My\\x20Stick");
    fs::create_symlink("../../sdc", root / "labels" / "DATA");

    // The lines are out of path order on purpose. The devices 0:22, 0:50, 0:60 and 9:9 have no
    // entry under dev/block and drop out. The /home bind drops out because its root is not "/",
    // and the second mount of 8:17 because the first one is kept.
    const std::string table = Line(20, "8:17", "/", "/media/u/My\\040Stick", "vfat", "/dev/sdb1")
        + Line(21, "8:2", "/", "/", "ext4", "/dev/sda2", "")
        + Line(22, "0:22", "/", "/proc", "proc", "proc")
        + Line(23, "0:50", "/", "/net/share", "nfs4", "server:/share")
        + Line(24, "0:60", "/", "/home/u/remote", "fuse.sshfs", "u@host:")
        + Line(25, "8:2", "/home", "/srv/home", "ext4", "/dev/sda2")        // bind of a folder
        + Line(26, "8:17", "/", "/mnt/again", "vfat", "/dev/sdb1")          // bind of the whole drive
        + Line(27, "11:0", "/", "/media/u/CDROM", "iso9660", "/dev/sr0")
        + Line(28, "2:0", "/", "/media/floppy", "vfat", "/dev/fd0")
        + Line(29, "8:32", "/", "/data", "xfs", "/dev/sdc")
        + Line(30, "9:9", "/", "/gone", "ext4", "/dev/md9");                // no such block device

    const auto volumes = volumesFromMountInfo(table, {root / "sys", root / "labels"});
    // Sorted by mount path. The name is the label if there is one, as with DATA for /data,
    // otherwise the last part of the path, or "/" for the root. The floppy and the optical drive
    // are also flagged removable in sysfs, so their own kinds must win over that flag.
    const struct {
        VolumeId id;
        const char* mountPath;
        VolumeKind kind;
        const char16_t* name;
    } expected[] = {
        {volumeId(8, 2), "/", VolumeKind::Fixed, u"/"},
        {volumeId(8, 32), "/data", VolumeKind::Fixed, u"DATA"},
        {volumeId(2, 0), "/media/floppy", VolumeKind::Floppy, u"floppy"},
        {volumeId(11, 0), "/media/u/CDROM", VolumeKind::Optical, u"CDROM"},
        {volumeId(8, 17), "/media/u/My Stick", VolumeKind::Removable, u"My Stick"},
    };
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(volumes.size(), std::size(expected));
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        SCOPED_TRACE(volumes[i].mountPath);
        EXPECT_EQ(volumes[i].id, expected[i].id);
        EXPECT_EQ(volumes[i].mountPath, expected[i].mountPath);
        EXPECT_EQ(volumes[i].kind, expected[i].kind);
        EXPECT_EQ(volumes[i].displayName, expected[i].name);
    }
    EXPECT_EQ(volumeIdText(volumes.back().id), "8:17");
}

TEST(VolumeTable, DecodesLabelEscapes)
{
    // \x2f stands for a slash, which a file name cannot hold. Incomplete or non-hex escapes stay
    // as text.
    EXPECT_EQ(decodeLabelName("My\\x20Stick\\x2fA"), "My Stick/A");
    EXPECT_EQ(decodeLabelName("odd\\x2"), "odd\\x2");
    EXPECT_EQ(decodeLabelName("odd\\xzz"), "odd\\xzz");
    // Escapes give bytes, not characters: c3 and a9 together form one accented letter in UTF-8.
    EXPECT_EQ(decodeLabelName("\\xc3\\xa9t\\xc3\\xa9"), "\xc3\xa9t\xc3\xa9");
}

TEST(VolumeTable, FindsTheVolumeOfAPathAtAComponentBoundary)
{
    const std::vector<Volume> volumes = {
        {1, "/", VolumeKind::Fixed, u"/"},
        {2, "/media/u/STICK", VolumeKind::Removable, u"STICK"},
        {3, "/media/u/STICK/inner", VolumeKind::Removable, u"inner"},
    };
    // The longest matching mount path wins, so a file under inner belongs to volume 3 and not 2.
    // STICKER merely begins with the same letters as STICK and falls back to the root. A relative
    // path has no volume, shown here as 0, which is no id in the list.
    const struct {
        const char* path;
        VolumeId id;
    } cases[] = {
        {"/media/u/STICK", 2},       {"/media/u/STICK/EMB/a.svd", 2}, {"/media/u/STICKER/x", 1},
        {"/media/u/STICK/inner/x", 3}, {"/etc", 1},                    {"relative", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto volume = volumeOfPath(volumes, c.path);
        EXPECT_EQ(volume ? volume->id : 0, c.id);
    }
}

TEST(VolumeReadiness, OnlyAMissingMediumMeansNotReady)
{
    // These errors say that the device or its medium is absent. Others, such as a denied access,
    // are real failures of a drive that is there.
    for (const int error : {ENOMEDIUM, ENXIO, ENODEV})
        EXPECT_TRUE(meansNoMedium(error)) << error;
    for (const int error : {0, ENOENT, EACCES, EIO, ENOTDIR})
        EXPECT_FALSE(meansNoMedium(error)) << error;
    const fs::path folder = testing_support::freshFolder("ready");
    EXPECT_TRUE(isMountReady(folder.string()));
    // A missing folder gives ENOENT, which is not a missing medium, so the mount still counts as
    // ready.
    EXPECT_TRUE(isMountReady((folder / "missing").string()));
}
