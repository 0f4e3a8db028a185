// The battle's areas include one another only in the order battle/README.md gives, lowest first,
// apart from the includes listed there.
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

// The order line and the listed includes of the README's section on the areas.
Layering ReadLayering(const std::string& readme) {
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
  std::regex path("`(battle/[^`]+)`");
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

std::string AreaOf(const std::string& path) {  // "battle/<area>/..."
  size_t a = path.find('/') + 1;
  return path.substr(a, path.find('/', a) - a);
}

// Each include of `files` (path -> text) against `l`, as "file includes header"; areas missing
// from the order are reported too.
std::vector<std::string> Violations(const std::map<std::string, std::string>& files, const Layering& l) {
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < l.order.size(); ++i) rank[l.order[i]] = i;
  std::vector<std::string> found;
  std::regex include(R"re(#\s*include\s*"(battle/[a-z]+/[^"]+)")re");
  for (const auto& [file, text] : files) {
    std::string from = AreaOf(file);
    if (!rank.count(from)) {
      found.push_back(file + ": area \"" + from + "\" is not in the order");
      continue;
    }
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
      std::string header = (*it)[1];
      std::string to = AreaOf(header);
      bool upward = !rank.count(to) || rank[to] > rank[from];
      if (upward && !l.allowed.count({file, header})) found.push_back(file + " includes " + header);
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
  Layering l = ReadLayering(kReadme);
  EXPECT_EQ(l.order, (std::vector<std::string>{"records", "rules", "map", "board"}));
  std::set<std::pair<std::string, std::string>> want = {{"battle/map/Zona.cpp", "battle/board/House.h"},
                                                        {"battle/rules/A.cpp", "battle/map/B.h"},
                                                        {"battle/rules/A.cpp", "battle/board/C.h"},
                                                        {"battle/rules/D.cpp", "battle/board/E.h"}};
  EXPECT_EQ(l.allowed, want);
}

TEST(Layering, AnIncludeAgainstTheOrderIsFoundUnlessListed) {
  Layering l = ReadLayering(kReadme);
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
  };
  for (const Case& c : cases) EXPECT_EQ(Violations(c.files, l), c.want) << c.name;
}

TEST(Layering, TheBattleSourcesKeepTheOrder) {
  fs::path top(ZH_SOURCE_DIR);
  Layering l = ReadLayering(Slurp(top / "battle/README.md"));
  ASSERT_GE(l.order.size(), 9u) << "battle/README.md has no order line";
  std::map<std::string, std::string> files;
  for (const auto& area : fs::directory_iterator(top / "battle")) {
    if (!area.is_directory()) continue;
    for (const auto& f : fs::recursive_directory_iterator(area.path()))
      if (f.is_regular_file() && (f.path().extension() == ".h" || f.path().extension() == ".cpp"))
        files[fs::relative(f.path(), top).generic_string()] = Slurp(f.path());
  }
  ASSERT_GT(files.size(), 100u);
  std::vector<std::string> found = Violations(files, l);
  std::string all;
  for (const std::string& v : found) all += "\n  " + v;
  EXPECT_TRUE(found.empty()) << "includes against the order of battle/README.md:" << all;
  // Every listed include still stands: a list that outlives its reason hides the next one.
  for (const auto& [file, header] : l.allowed) {
    auto it = files.find(file);
    EXPECT_TRUE(it != files.end() && it->second.find("\"" + header + "\"") != std::string::npos)
        << file << " no longer includes " << header << "; take it off the list";
  }
}
