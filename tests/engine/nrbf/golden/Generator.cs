// Makes the golden save files that the C++ reader and writer are checked against, and checks files
// made by our writer: build with `mcs -out:Zonehold.exe Generator.cs`, then
//   mono Zonehold.exe write DIR        writes every fixture into DIR
//   mono Zonehold.exe read FILE...     reads each file and prints what it holds
//   mono Zonehold.exe verify OURS GOLD reads each of our files, compares its contents with the
//                                      fixture of the same name and re-serialises it for a byte check
//                                      of the stream (up to its end record: what a store keeps after
//                                      it, its check, the formatter never reads)
//   mono Zonehold.exe time             times the formatter on the benchmark's 1,000 card records
// Our tests write their files into a folder for `verify` when ZH_NRBF_OUT_DIR names one.
// The assembly is named Zonehold, so the records carry the game's library as the runtime spells it.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum DataMainPeremen {
  not = 0, nLevel = 10, countCoinLong = 20, isTutorialNeed = 21, nomerSetActiv = 32, GameHeart_my = 33,
  GameHeart_enemy = 34, countGameRes_Wood_float = 41, countGameRes_Stone_float = 42,
  countGameRes_Food_float = 43, countGameRes_Gold_float = 44, countGameRes_Silk_float = 45,
  STAT_countWin = 51, STAT_countLost = 52, Meta_Gold = 101, Meta_Gem = 102, Meta_namePL = 103,
  Meta_CupCurent = 107, Meta_CupOnlyPlus = 108, Meta_key = 109, Meta_hamer = 110, Meta_Experience = 112,
  Meta_lvlLiga = 115, BUF_Enemy_name = 121, BUF_Enemy_Cup = 122, BUF_Enemy_AvataindexActiv = 123,
  Meta_AvataCountOpen = 151, Meta_AvataindexActiv = 152, Difficult_kofIncomeGold_enemy = 201,
  Difficult_kofDamage_myUnit_hit_enemyBase = 202, Difficult_maxSecondWaitEnemy = 203,
  USER_countWinPodrjt = 204, GAME_numberArena = 501, GAME_isPlayStart = 502, GAME_isPlayEnd = 503,
  GAME_isHaveReward_win = 504, GAME_isHaveReward_loss = 505
}

public class DataMainManager {
  [Serializable] public struct ST { public object v; public short s; }
}

public enum TypeCard { not = 0, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 }
public enum TypeHouse { not = 0, Base = 1, Sklad = 10, Tower = 11, Barrack = 12, Beacon = 13 }
public enum TypeRes { not = 0, Wood = 10, Stone = 11, Food = 12, Gold = 13, Silk = 14 }
public enum TypeHero { not = 0, Simple_Sword = 11, Simple_Archer = 12, Epic_Sword = 51, Epic_Archer = 52 }
public enum StatusChest { not = 0, closed = 1, processOpen = 2, needOpen = 3 }

[Serializable] public class CardSave {
  public TypeCard typeCard; public int lvlCard = 1; public int upgradePoints; public int dop_lvl_Gold = 1;
  public int dop_lvl_Hp = 1; public int dop_lvl_Attack;
}
[Serializable] public class HeroSave { public TypeHero typeHero; public int nLevel_Hero = 1; }
[Serializable] public class HouseSave { public TypeHouse typeHouse; }
[Serializable] public class ResSave { public TypeRes typeRes; }
[Serializable] public class ArenaSave {
  public int numberArena; public bool isOpen; public bool isComplete; public int countCurrentCup; public int countWin;
}
[Serializable] public class ChestPlaceSave {
  public int indexPlace; public bool isHaveChest; public int have_lvlChest = -1;
  public StatusChest have_statusChest; public long have_timeStartOpen;
}
[Serializable] public class LiderSave { public bool isPL; public int indexImg; public string nameUser; public int countCup; }

// Every primitive kind of the format, boxed and unboxed, with arrays; not a save record of the game,
// it keeps the reader honest about the whole primitive set.
[Serializable] public class AllKinds {
  public bool b = true; public byte u8 = 200; public char c = 'Ж'; public decimal d = 12.345m;
  public double f64 = -2.5e-3; public short i16 = -12345; public int i32 = -123456789; public long i64 = -1234567890123456789L;
  public sbyte i8 = -100; public float f32 = 3.25f; public TimeSpan span = TimeSpan.FromTicks(123456789);
  public DateTime when = new DateTime(638000000000000000L, DateTimeKind.Utc); public ushort u16 = 65000; public uint u32 = 4000000000u;
  public ulong u64 = 18000000000000000000UL; public string text = "zonehold"; public string same = "zonehold";
  public string none = null; public object boxed = 42; public int[] ints = new int[] { 1, -2, 3 };
  public double[] reals = new double[] { 0.5, -1.0 }; public string[] texts = new string[] { "a", null, null, "zonehold" };
  public object[] things = new object[] { 7L, "b", null, null, null, 1.5f };
  public byte[] bytes = new byte[] { 0, 255, 16 };
  public LiderSave child = new LiderSave { indexImg = 3, nameUser = "zonehold", countCup = 9 };
  public LiderSave again;
}

public static class Generator {
  static BinaryFormatter Formatter() { return new BinaryFormatter(); }

  static Dictionary<DataMainPeremen, DataMainManager.ST> MainData() {
    var d = new Dictionary<DataMainPeremen, DataMainManager.ST>();
    d[DataMainPeremen.nLevel] = new DataMainManager.ST { v = 7, s = 4660 };
    d[DataMainPeremen.isTutorialNeed] = new DataMainManager.ST { v = false, s = 0 };
    d[DataMainPeremen.Meta_namePL] = new DataMainManager.ST { v = "Kestrel", s = -2 };
    d[DataMainPeremen.countGameRes_Wood_float] = new DataMainManager.ST { v = 70.5f, s = 0 };
    d[DataMainPeremen.countCoinLong] = new DataMainManager.ST { v = 1234567890123L, s = 0 };
    d[DataMainPeremen.GAME_numberArena] = new DataMainManager.ST { v = null, s = 0 };
    d[DataMainPeremen.BUF_Enemy_name] = new DataMainManager.ST { v = "Kestrel", s = 31 };
    return d;
  }
  // The same entries added in key order, the order our store keeps and writes them in.
  static Dictionary<DataMainPeremen, DataMainManager.ST> MainDataInKeyOrder() {
    var d = new Dictionary<DataMainPeremen, DataMainManager.ST>();
    foreach (var e in MainData().OrderBy(e => (int)e.Key)) d[e.Key] = e.Value;
    return d;
  }

  static List<CardSave> Cards() {
    var l = new List<CardSave>(8);
    l.Add(new CardSave { typeCard = TypeCard.Sklad });
    l.Add(new CardSave { typeCard = TypeCard.Tower, lvlCard = 3, upgradePoints = 17, dop_lvl_Attack = 2 });
    l.Add(new CardSave { typeCard = TypeCard.Barrack, lvlCard = 2, dop_lvl_Gold = 4, dop_lvl_Hp = 5 });
    l.Add(new CardSave { typeCard = TypeCard.Beacon });
    return l;
  }
  static List<HeroSave> Heroes() {
    return new List<HeroSave> { new HeroSave { typeHero = TypeHero.Simple_Sword },
      new HeroSave { typeHero = TypeHero.Simple_Archer }, new HeroSave { typeHero = TypeHero.Epic_Sword, nLevel_Hero = 3 },
      new HeroSave { typeHero = TypeHero.Epic_Archer } };
  }
  static List<HouseSave> Houses() {
    var l = new List<HouseSave>();
    foreach (var t in new[] { TypeHouse.Base, TypeHouse.Sklad, TypeHouse.Tower, TypeHouse.Barrack, TypeHouse.Beacon })
      l.Add(new HouseSave { typeHouse = t });
    return l;
  }
  static List<ResSave> Resources() {
    var l = new List<ResSave>();
    foreach (var t in new[] { TypeRes.Wood, TypeRes.Stone, TypeRes.Food, TypeRes.Gold, TypeRes.Silk })
      l.Add(new ResSave { typeRes = t });
    return l;
  }
  static List<ArenaSave> Arenas() {
    return new List<ArenaSave> {
      new ArenaSave { numberArena = 1, isOpen = true, isComplete = true, countCurrentCup = 120, countWin = 9 },
      new ArenaSave { numberArena = 2, isOpen = true, countCurrentCup = 35, countWin = 2 },
      new ArenaSave { numberArena = 3 } };
  }
  static List<ChestPlaceSave> Chests() {
    var l = new List<ChestPlaceSave>();
    for (int i = 0; i < 4; ++i) l.Add(new ChestPlaceSave { indexPlace = i });
    l[0].isHaveChest = true; l[0].have_lvlChest = 2; l[0].have_statusChest = StatusChest.processOpen;
    l[0].have_timeStartOpen = 638412345678901234L;
    l[2].isHaveChest = true; l[2].have_lvlChest = 1; l[2].have_statusChest = StatusChest.closed;
    return l;
  }
  static List<LiderSave> Leaders() {
    return new List<LiderSave> {
      new LiderSave { indexImg = 4, nameUser = "NightOwl", countCup = 480 },
      new LiderSave { indexImg = 0, nameUser = "Грифон", countCup = 311 },
      new LiderSave { indexImg = 2, nameUser = "NightOwl", countCup = 196 },
      new LiderSave { indexImg = 1, nameUser = "", countCup = 0 } };
  }
  static AllKinds Kinds() {
    var k = new AllKinds();
    k.again = k.child;
    return k;
  }

  static readonly Dictionary<string, Func<object>> Fixtures = new Dictionary<string, Func<object>> {
    { "DataMain.bin", () => MainData() },
    { "DataMainInKeyOrder.bin", () => MainDataInKeyOrder() },
    { "DataMainEmpty.bin", () => new Dictionary<DataMainPeremen, DataMainManager.ST>() },
    { "CardSave.bin", () => Cards() },
    { "HeroSave.bin", () => Heroes() },
    { "HouseSave.bin", () => Houses() },
    { "ResSave.bin", () => Resources() },
    { "ArenaSave.bin", () => Arenas() },
    { "ChestPlaceSave.bin", () => Chests() },
    { "LiderSave.bin", () => Leaders() },
    { "LiderSaveEmpty.bin", () => new List<LiderSave>() },
    { "AllKinds.bin", () => Kinds() },
  };

  static byte[] Serialise(object o) {
    using (var m = new MemoryStream()) { Formatter().Serialize(m, o); return m.ToArray(); }
  }
  static object Deserialise(byte[] bytes) {
    long end;
    return Deserialise(bytes, out end);
  }
  // `end`: where the stream's end record ends; the formatter reads nothing after it.
  static object Deserialise(byte[] bytes, out long end) {
    using (var m = new MemoryStream(bytes)) {
      var o = Formatter().Deserialize(m);
      end = m.Position;
      return o;
    }
  }

  // A canonical text of an object graph: fields in declared order, lists and dictionaries by element.
  static void Dump(object o, StringBuilder sb, int depth) {
    if (depth > 8) { sb.Append("..."); return; }
    if (o == null) { sb.Append("null"); return; }
    var t = o.GetType();
    if (o is string) { sb.Append('"').Append((string)o).Append('"'); return; }
    if (t.IsPrimitive || t.IsEnum || o is decimal || o is DateTime || o is TimeSpan) {
      sb.Append(t.Name).Append(':').Append(Convert.ToString(o is DateTime ? ((DateTime)o).Ticks : o,
        System.Globalization.CultureInfo.InvariantCulture)); return;
    }
    if (o is IDictionary) {
      var d = (IDictionary)o; sb.Append("{");
      foreach (DictionaryEntry e in d) { Dump(e.Key, sb, depth + 1); sb.Append("=>"); Dump(e.Value, sb, depth + 1); sb.Append(";"); }
      sb.Append("}"); return;
    }
    if (o is IList) {
      var l = (IList)o; sb.Append(t.Name);
      var cap = t.GetProperty("Capacity");
      if (cap != null) sb.Append("(capacity ").Append(cap.GetValue(o, null)).Append(")");
      sb.Append("[");
      foreach (var e in l) { Dump(e, sb, depth + 1); sb.Append(","); }
      sb.Append("]"); return;
    }
    sb.Append(t.Name).Append("(");
    foreach (var f in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
      sb.Append(f.Name).Append('='); Dump(f.GetValue(o), sb, depth + 1); sb.Append(' ');
    }
    sb.Append(")");
  }
  static string Dump(object o) { var sb = new StringBuilder(); Dump(o, sb, 0); return sb.ToString(); }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") {
      foreach (var f in Fixtures) File.WriteAllBytes(Path.Combine(args[1], f.Key), Serialise(f.Value()));
      return 0;
    }
    if (args.Length >= 2 && args[0] == "read") {
      int bad = 0;
      for (int i = 1; i < args.Length; ++i) {
        try { Console.WriteLine(Path.GetFileName(args[i]) + ": " + Dump(Deserialise(File.ReadAllBytes(args[i])))); }
        catch (Exception e) { Console.WriteLine(Path.GetFileName(args[i]) + ": ERROR " + e.GetType().Name + ": " + e.Message); ++bad; }
      }
      return bad == 0 ? 0 : 1;
    }
    if (args.Length == 3 && args[0] == "verify") {
      int bad = 0;
      foreach (var f in Fixtures) {
        var ours = Path.Combine(args[1], f.Key);
        if (!File.Exists(ours)) { Console.WriteLine(f.Key + ": not written by our side"); continue; }
        var bytes = File.ReadAllBytes(ours);
        string verdict;
        try {
          long end;
          var read = Deserialise(bytes, out end);
          var gold = Deserialise(File.ReadAllBytes(Path.Combine(args[2], f.Key)));
          bool same = Dump(read) == Dump(gold);
          var stream = new byte[end];
          Array.Copy(bytes, stream, end);
          bool sameBytes = Convert.ToBase64String(Serialise(read)) == Convert.ToBase64String(stream);
          verdict = (same ? "reads as the fixture" : "DIFFERS from the fixture: " + Dump(read)) +
                    (sameBytes ? ", re-serialised byte for byte" : ", re-serialised bytes differ") +
                    (end < bytes.Length ? " up to the end record (" + (bytes.Length - end) + " bytes follow it)" : "");
          if (!same) ++bad;
        } catch (Exception e) { verdict = "ERROR " + e.GetType().Name + ": " + e.Message; ++bad; }
        Console.WriteLine(f.Key + " (" + bytes.Length + " bytes): " + verdict);
      }
      return bad == 0 ? 0 : 1;
    }
    if (args.Length == 1 && args[0] == "time") {
      // The reference for bench/engine/nrbf: the runtime's formatter on the same 1,000 card records.
      var cards = new List<CardSave>();
      for (int i = 0; i < 1000; ++i)
        cards.Add(new CardSave { typeCard = (TypeCard)(10 + i % 4), lvlCard = 1 + i % 7, upgradePoints = i % 50,
                                 dop_lvl_Gold = 1 + i % 3, dop_lvl_Hp = 1 + i % 5, dop_lvl_Attack = i % 2 });
      for (int i = 0; i < 20; ++i) Deserialise(Serialise(cards));
      var watch = System.Diagnostics.Stopwatch.StartNew();
      const int rounds = 100;
      for (int i = 0; i < rounds; ++i) Deserialise(Serialise(cards));
      Console.WriteLine("write and read of 1,000 CardSave records: " +
                        (watch.Elapsed.TotalMilliseconds / rounds).ToString("F2") + " ms");
      return 0;
    }
    Console.Error.WriteLine("usage: write DIR | read FILE... | verify OURDIR GOLDENDIR | time");
    return 2;
  }
}
