// The libraries include one another only downward, and inside battle/ and meta/ the areas include
// one another only in the order their README gives, lowest first, apart from the includes listed
// there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layering {
  std::vector<std::string> order;
  /// (file, included header), both from the repository top.
  std::set<std::pair<std::string, std::string>> allowed;
};

// The order line and the listed includes of the README's section on the areas of `lib`.
Layering ReadLayering(const std::string& readme, const std::string& lib) {
  Layering l;
  std::istringstream in(readme);
  std::string line;
  std::vector<std::string> bullets;
  bool inList = false;
  while (std::getline(in, line)) {
    if (line.rfind("Order, lowest first:", 0) == 0) {
      std::regex area("`([a-z]+)`");
      for (std::sregex_iterator it(line.begin(), line.end(), area), end; it != end; ++it) l.order.push_back((*it)[1]);
    } else if (line.rfind("The includes against the order", 0) == 0) {
      inList = true;
    } else if (inList && line.rfind("- ", 0) == 0) {
      bullets.push_back(line.substr(2));
    } else if (inList && line.rfind("  ", 0) == 0 && !bullets.empty()) {
      bullets.back() += " " + line.substr(2);
    } else if (inList && !bullets.empty()) {
      inList = false;
    }
  }
  // "`a.cpp` includes `x.h` and `y.h`, and `b.cpp` includes `z.h`: why" (the why is not read).
  std::regex path("`(" + lib + "/[^`]+)`");
  for (const std::string& b : bullets) {
    std::string head = b.substr(0, b.find(": "));
    std::string file;
    size_t last = 0;
    for (std::sregex_iterator it(head.begin(), head.end(), path), end; it != end; ++it) {
      std::string between = head.substr(last, static_cast<size_t>(it->position()) - last);
      if (!file.empty() && (between == " includes " || between == " and ")) l.allowed.insert({file, (*it)[1]});
      else file = (*it)[1];
      last = static_cast<size_t>(it->position() + it->length());
    }
  }
  return l;
}

// The headers a file includes by their path from the repository top ("battle/rules/X.h"), line by
// line, so that an include named in a comment is not taken for one.
std::vector<std::string> Includes(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*["<]([a-z_]+/[^">]+)[">])re");
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include)) found.push_back(m[1]);
  return found;
}

std::string TopOf(const std::string& path) { return path.substr(0, path.find('/')); }

// "lib/<area>/..." gives the area; a file right under lib/ has none ("").
std::string AreaOf(const std::string& path) {
  size_t a = path.find('/') + 1;
  size_t b = path.find('/', a);
  return b == std::string::npos ? "" : path.substr(a, b - a);
}

// Each include of `files` (path -> text, all of `lib`) of a header of `lib` against `l`, as "file
// includes header"; files outside any area and areas missing from the order are reported too.
std::vector<std::string> Violations(const std::map<std::string, std::string>& files, const Layering& l,
                                    const std::string& lib) {
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < l.order.size(); ++i) rank[l.order[i]] = i;
  std::vector<std::string> found;
  for (const auto& [file, text] : files) {
    std::string from = AreaOf(file);
    if (from.empty()) {
      found.push_back(file + ": stands outside any area");
      continue;
    }
    if (!rank.count(from)) {
      found.push_back(file + ": area \"" + from + "\" is not in the order");
      continue;
    }
    for (const std::string& header : Includes(text)) {
      if (TopOf(header) != lib) continue;
      std::string to = AreaOf(header);
      bool upward = !rank.count(to) || rank[to] > rank[from];
      if (upward && !l.allowed.count({file, header})) found.push_back(file + " includes " + header);
    }
  }
  return found;
}

// What each library builds on, below it (engine <- framework <- geometry/battle <- meta;
// kits <- framework; players, demos and app on top), as their CMakeLists link them.
const std::map<std::string, std::set<std::string>> kBuildsOn = {
    {"engine", {}},
    {"framework", {"engine"}},
    {"geometry", {"framework"}},
    {"kits", {"framework"}},
    {"battle", {"framework", "geometry"}},
    {"meta", {"battle"}},
    {"players", {"battle", "meta"}},
    {"demos", {"battle", "kits"}},
    {"app", {"players", "demos"}},
};

// `lib` and every library it builds on, directly or through another.
std::set<std::string> Below(const std::string& lib) {
  std::set<std::string> all{lib};
  std::vector<std::string> todo{lib};
  while (!todo.empty()) {
    std::string l = todo.back();
    todo.pop_back();
    for (const std::string& d : kBuildsOn.at(l))
      if (all.insert(d).second) todo.push_back(d);
  }
  return all;
}

// Each include of a library's header from a file of another library that does not build on it.
std::vector<std::string> UpwardIncludes(const std::map<std::string, std::string>& files) {
  std::vector<std::string> found;
  for (const auto& [file, text] : files) {
    std::string from = TopOf(file);
    std::set<std::string> below = Below(from);
    for (const std::string& header : Includes(text)) {
      std::string to = TopOf(header);
      if (kBuildsOn.count(to) && !below.count(to)) found.push_back(file + " includes " + header);
    }
  }
  return found;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every header and source under `folder` of the repository, by its path from the top.
std::map<std::string, std::string> SourcesOf(const std::string& folder) {
  fs::path top(ZH_SOURCE_DIR);
  std::map<std::string, std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(top / folder))
    if (f.is_regular_file() && (f.path().extension() == ".h" || f.path().extension() == ".cpp"))
      files[fs::relative(f.path(), top).generic_string()] = Slurp(f.path());
  return files;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string all;
  for (const std::string& s : v) all += "\n  " + s;
  return all;
}

const char kReadme[] = R"(
Order, lowest first: `records`, `rules`, `map`, `board`.

The includes against the order (the test fails on any other):
- `battle/map/Zona.cpp` includes `battle/board/House.h`: why.
- `battle/rules/A.cpp` includes `battle/map/B.h` and `battle/board/C.h`, and
  `battle/rules/D.cpp` includes `battle/board/E.h`: why.

After.
)";

}  // namespace

TEST(Layering, TheReadmeListsTheOrderAndTheAllowedIncludes) {
  Layering l = ReadLayering(kReadme, "battle");
  EXPECT_EQ(l.order, (std::vector<std::string>{"records", "rules", "map", "board"}));
  std::set<std::pair<std::string, std::string>> want = {{"battle/map/Zona.cpp", "battle/board/House.h"},
                                                        {"battle/rules/A.cpp", "battle/map/B.h"},
                                                        {"battle/rules/A.cpp", "battle/board/C.h"},
                                                        {"battle/rules/D.cpp", "battle/board/E.h"}};
  EXPECT_EQ(l.allowed, want);
  EXPECT_TRUE(ReadLayering(kReadme, "meta").allowed.empty()) << "another library's paths are not read";
}

TEST(Layering, AnIncludeAgainstTheOrderIsFoundUnlessListed) {
  Layering l = ReadLayering(kReadme, "battle");
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"downward and within an area", {{"battle/board/H.cpp", "#include \"battle/board/H.h\"\n#include \"battle/records/R.h\""}}, {}},
      {"upward", {{"battle/map/M.cpp", "#include \"battle/board/House.h\""}}, {"battle/map/M.cpp includes battle/board/House.h"}},
      {"listed", {{"battle/map/Zona.cpp", "#include \"battle/board/House.h\""}}, {}},
      {"listed for another header", {{"battle/map/Zona.cpp", "#  include \"battle/board/Other.h\""}},
       {"battle/map/Zona.cpp includes battle/board/Other.h"}},
      {"to an area outside the order", {{"battle/rules/X.h", "#include \"battle/extra/Y.h\""}},
       {"battle/rules/X.h includes battle/extra/Y.h"}},
      {"from an area outside the order", {{"battle/extra/Y.h", ""}}, {"battle/extra/Y.h: area \"extra\" is not in the order"}},
      {"from outside any area", {{"battle/Loose.h", ""}}, {"battle/Loose.h: stands outside any area"}},
      {"to a header outside any area", {{"battle/rules/X.h", "#include \"battle/Loose.h\""}},
       {"battle/rules/X.h includes battle/Loose.h"}},
      {"in a comment", {{"battle/map/M.cpp", "// #include \"battle/board/House.h\""}}, {}},
      {"of another library", {{"battle/map/M.cpp", "#include \"framework/core/X.h\""}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Violations(c.files, l, "battle"), c.want) << c.name;
}

TEST(Layering, TheAreasOfBattleAndMetaKeepTheOrderOfTheirReadme) {
  for (const char* lib : {"battle", "meta"}) {
    SCOPED_TRACE(lib);
    Layering l = ReadLayering(Slurp(fs::path(ZH_SOURCE_DIR) / lib / "README.md"), lib);
    ASSERT_GE(l.order.size(), 8u) << lib << "/README.md has no order line";
    std::map<std::string, std::string> files = SourcesOf(lib);
    ASSERT_GT(files.size(), 100u);
    std::vector<std::string> found = Violations(files, l, lib);
    EXPECT_TRUE(found.empty()) << "includes against the order of " << lib << "/README.md:" << Lines(found);
    // Every listed include still stands: a list that outlives its reason hides the next one.
    for (const auto& [file, header] : l.allowed) {
      auto it = files.find(file);
      EXPECT_TRUE(it != files.end() && it->second.find("\"" + header + "\"") != std::string::npos)
          << file << " no longer includes " << header << "; take it off the list";
    }
  }
}

TEST(Layering, AnUpwardIncludeBetweenLibrariesIsFound) {
  const std::map<std::string, std::string> files = {
      {"battle/hud/A.cpp", "#include \"players/X.h\"\n#include \"framework/core/Y.h\"\n#include \"geometry/Z.h\""},
      {"meta/menu/B.h", "#include <demos/X.h>\n#include \"battle/rules/Y.h\"\n#include \"engine/core/Z.h\""},
      {"kits/cubes/C.cpp", "#include \"battle/rules/Y.h\"\n#include <nlohmann/json.hpp>"},
      {"engine/core/D.cpp", "#include \"framework/core/X.h\""},
      {"app/lib/E.cpp", "#include \"meta/menu/X.h\"\n#include \"kits/cubes/Y.h\""},
      {"players/F.cpp", "#include \"kits/cubes/Y.h\"\n#include \"app/lib/Z.h\""},
  };
  EXPECT_EQ(UpwardIncludes(files), (std::vector<std::string>{
                                       "battle/hud/A.cpp includes players/X.h",
                                       "engine/core/D.cpp includes framework/core/X.h",
                                       "kits/cubes/C.cpp includes battle/rules/Y.h",
                                       "meta/menu/B.h includes demos/X.h",
                                       "players/F.cpp includes kits/cubes/Y.h",
                                       "players/F.cpp includes app/lib/Z.h",
                                   }));
}

// battle/ and meta/ include nothing of players/, demos/ or app/, and no library a header of one
// above it: every library exports the repository top as its include root, so such an include of a
// header alone would still compile.
TEST(Layering, NoLibraryIncludesALibraryAboveIt) {
  std::map<std::string, std::string> files;
  for (const auto& [lib, below] : kBuildsOn) files.merge(SourcesOf(lib));
  ASSERT_GT(files.size(), 1000u);
  std::vector<std::string> found = UpwardIncludes(files);
  EXPECT_TRUE(found.empty()) << "includes of a library above the includer's:" << Lines(found);
}

TEST(Layering, TheLibrariesLinkOnlyWhatTheyBuildOn) {
  // zh_library(NAME DIR DEPS...) and zh_area_library(...) in each folder's CMakeLists.txt.
  const std::regex call(R"re(zh_(?:area_)?library\(\s*([a-z_]+)\s+\S+([^)]*)\))re");
  const std::regex word("[a-z_]+");
  int read = 0;
  for (const auto& [lib, below] : kBuildsOn) {
    std::string list = Slurp(fs::path(ZH_SOURCE_DIR) / lib / "CMakeLists.txt");
    for (std::sregex_iterator it(list.begin(), list.end(), call), end; it != end; ++it) {
      ++read;
      std::string deps = (*it)[2];
      std::set<std::string> linked;
      for (std::sregex_iterator d(deps.begin(), deps.end(), word); d != end; ++d) linked.insert(d->str());
      EXPECT_EQ(linked, below) << lib << "/CMakeLists.txt links " << (*it)[1];
    }
  }
  EXPECT_EQ(read, static_cast<int>(kBuildsOn.size()) - 1) << "every library but the engine (a library a part)";
}
