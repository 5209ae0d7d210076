#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefArray.h"

namespace engine {
class Node;
}
namespace java {
class JavaBridge;
}

// Static helpers of the framework: log fields, number texts, random numbers and dates, text,
// path and file functions, and parsing of point, size, rectangle and array texts.
class Utils {
public:
    // Local time now as "[%d-%m-%Y %H-%M-%S]".
    static std::string systime();
    // The text after the last "/" or "\\" of path; "" when there is none.
    static std::string fileName(const char* path);
    static std::string num2str(long long value);
    // Digits grouped by three with "." counted from the right: 1234567 -> "1.234.567".
    static std::string pointNumber(long long value);
    // min + (next value of the C library's 48-bit generator mod (max - min + 1)).
    static int random(int min, int max);
    // Today's local date as "%d-%m-%Y".
    static std::string saveLocalDate();
    // 1 when date (as saveLocalDate writes it) is before today or empty, 0 today, -1 later.
    static int compareLocalDate(const std::string& date);

    // The first group of pointNumber followed by K, M, B, KB, MB or BB by the number of groups.
    static std::string shortNumBer(long long value);
    // Draws like random(min, max) until the value differs from exclude, at most 100 times.
    static int randomExp(int exclude, int min, int max);
    // Replaces every from by to, left to right, never searching the inserted text again.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);

    // "MM:SS"; the minutes have at least two digits below 600 seconds.
    static std::string num2Time(int seconds);
    // Milliseconds of a monotonic clock.
    static long long GetTickCount();
    // Wall-clock milliseconds since 1970.
    static long long currentTimeMillis();
    // The integer at the start of text (leading blanks skipped); 0 when there is none.
    static int str2num(const std::string& text);
    // Decimal digits of n; 1 for every n below 10.
    static int getNumDigits(int n);
    // 0 below 0, 255 from 1 on, else the integer part of x * 256.
    static int UnitScalarToByte(float x);
    // Zero-filled heap copies, released with free(); null for a null text.
    static char* copy(const char* text);
    // length + 1 zero-filled bytes holding the bytes of text from offset on; bytes past the
    // end of text are left zero.
    static char* copy(const char* text, int offset, unsigned int length);
    static void toLowercase(std::string& text);
    static void replaceChar(std::string& text, char from, char to);
    static bool startsWith(const std::string& text, const std::string& prefix);
    static bool endsWith(const std::string& text, const std::string& suffix);
    // text with its first from replaced by to; an empty from puts to in front.
    static std::string replaceStr(const std::string& text, const std::string& from, const std::string& to);
    // Pieces read line by line with separator as the line end.
    static std::vector<std::string> split(const std::string& text, char separator);
    // The pieces between matches of an ECMAScript pattern; none for an invalid pattern.
    static std::vector<std::string> splitByRegex(const std::string& text, const std::string& pattern);
    static std::vector<std::string> Split(const std::string& text, const std::string& pattern);
    // Index of key in ascending values, else the complement of its insertion point.
    static int binarySearch(int* values, unsigned int count, int key);
    // x rounded half up, down or up at digits decimals.
    static double pround(double x, int digits);
    static double pfloor(double x, int digits);
    static double pceil(double x, int digits);

    static int lastDotIndex(const std::string& path);
    // Length of the parent part: where the last run of "/" begins (trailing ones ignored);
    // 1 when the parent is the root; -1 without "/".
    static int lastSlashIndex(std::string path);
    static std::string lastPathComponent(const std::string& path);
    static std::string deleteLastPathComponent(const std::string& path);
    static std::string appendPathComponent(const std::string& base, const std::string& name);
    static std::string deletePathExtension(const std::string& path);
    static std::string getParentPath(std::string path);
    // True for an empty path.
    static bool isPathExistent(std::string path);
    static bool createFolder(std::string path);
    // Creates the missing ancestors of path (not path itself), outermost first.
    static bool createIntermediateFolders(std::string path);
    static bool deleteFile(std::string path);
    static std::string mapLocalPath(std::string path);
    // Writable path + name + ".png", cut at the first white-space character.
    static std::string filePathFromUrl(const std::string& name);
    // Regular files below folder (recursively) whose names end with extension.
    static std::vector<std::string> searchFileByType(const std::string& folder, const std::string& extension);
    static void searchExt(std::vector<std::string>& result, const std::string& folder, const std::string& extension);

    // Geometry of scene nodes, in the parent's coordinates (main thread). A null node gives
    // the zero point and changes nothing.
    // The lower-left corner of the node's content box.
    static engine::Vec2 getOrigin(engine::Node* node);
    static engine::Vec2 getCenter(engine::Node* node);
    static engine::Vec2 getLocalCenter(engine::Node* node);
    // (width * fx, height * fy) of the content size.
    static engine::Vec2 getLocalPoint(engine::Node* node, float fx, float fy);
    static engine::Vec2 getLocalPoint(engine::Node* node, const engine::Vec2& f);
    static engine::Vec2 getPoint(engine::Node* node, float fx, float fy);
    // The smallest rectangle holding both.
    static engine::Rect combine(const engine::Rect& a, const engine::Rect& b);
    // Places the node's content box in the middle of a box of that size at 0,0.
    static void centerNode(engine::Node* node, const engine::Size& box);
    static void centerNode(engine::Node* node);
    static void centerNode(engine::Node* node, engine::Node* other);
    // Sets the opacity (low 8 bits) on the node and all its descendants, depth first.
    static void setTreeOpacity(engine::Node* node, int opacity);
    static void setOpacityRecursively(engine::Node* node, int opacity);
    // A new node of digit sprites prefix + c + ".png" side by side, from x = 0.
    static engine::Node* createNumber(int value, const std::string& prefix);

    // The pieces of "{a, b, ...}" split at separator, into s_tmpStringList (overwritten by the
    // next call; not for two threads at once).
    static std::vector<std::string>& componentsOfString(const std::string& text, char separator);
    static engine::Vec2 ccpFromString(const std::string& text);
    static engine::Size ccsFromString(const std::string& text);
    static engine::Rect ccrFromString(const std::string& text);
    // Numbers and quoted texts of "[1, 'a', ...]" into s_tmpArray (overwritten by the next call).
    static engine::RefArray& arrayFromString(const std::string& text);
    static std::string arrayToString(const engine::RefArray& array);

    // Queries answered by the Java side (the bridge of platform/java), each with a fallback
    // when the method cannot be reached.
    // The native interface of this build: the bridge, reachable from every thread.
    static java::JavaBridge* getJNIEnv();
    // The bridge carries no Java objects, so there is no context object: always null here.
    static void* getContext();
    // The context's "getPackageName"; "" when unreachable.
    static std::string getPackageName();
    // Whether the external storage state equals the "MEDIA_MOUNTED" value (a field, read as a
    // method without arguments); false when either is unreachable.
    static bool hasExternalStorage();
    // The engine helper's "getCPUFrequencyMax"; 0 when unreachable.
    static int getCpuHz();

    static constexpr const char* kEngineActivityClass = "org/quorvel/engine/EngineActivity";
    static constexpr const char* kEngineHelperClass = "org/quorvel/engine/EngineHelper";
    static constexpr const char* kContextClass = "android/content/Context";
    static constexpr const char* kEnvironmentClass = "android/os/Environment";

    static std::vector<std::string> s_tmpStringList;
    static engine::RefArray s_tmpArray;
};
