// The save blobs against a real .NET BinaryFormatter (mono's). The classes are declared as the
// original game declares them; compiled as Assembly-CSharp.exe so the library name in the blobs is
// "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
//   mono Assembly-CSharp.exe write CASE FILE   Base64 of the blob of CASE into FILE
//   mono Assembly-CSharp.exe check CASE FILE   reads FILE and compares it with CASE
// CASE is new, journey or complete; each writes and checks a PlayerStatistics and a PrevData
// (FILE holds the two Base64 texts on two lines).
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public class Enums {
    public enum Country { None = -1, UK = 0, France = 1, Egypt = 2, India = 3, China = 4, Japan = 5, USA = 6, UK_2 = 7 }
}

[Serializable]
public class PlayerStatistics {
    public Enums.Country _selectedCountry = Enums.Country.UK;
    public Enums.Country _clearCountry = Enums.Country.None;
    public List<int> _countryFoundTier = new List<int>();
    public List<int> _musicFoundList = new List<int>();
    public int _selectedMusicIndex = 0;
    public List<int> _treasureFoundList = new List<int>();
    public List<int> _dressFoundList = new List<int>();
    public int _selectedDressIndex = 0;
    public List<int> _foodFoundList = new List<int>();
    public List<int> _artFoundList = new List<int>();
    public List<int> _souvenirFoundList = new List<int>();
    public int _clearLowTierItemCount = 3;
    public int _magicStickItemCount = 3;
    public int _startBoostItemCount = 3;
    public List<List<int>> _quizList = new List<List<int>>();

    public static readonly int[] Landmarks = { 8, 10, 11, 12, 13, 14, 15, 16 };

    // The new player's record, the lists grown one Add at a time as the game builds them.
    public PlayerStatistics() {
        for (int i = 0; i < 8; i++) _countryFoundTier.Add(0);
        for (int i = 0; i < 7; i++) _musicFoundList.Add(0);
        for (int i = 0; i < 7; i++) _treasureFoundList.Add(0);
        for (int i = 0; i < 8; i++) _dressFoundList.Add(i == 0 ? 1 : 0);
        for (int i = 0; i < 8; i++) _foodFoundList.Add(0);
        for (int i = 0; i < 8; i++) _artFoundList.Add(0);
        for (int i = 0; i < 8; i++) _souvenirFoundList.Add(0);
        for (int c = 0; c < 8; c++) {
            var quiz = new List<int>();
            for (int j = 0; j < Landmarks[c]; j++) quiz.Add(j < 10 ? 1 : 0);
            _quizList.Add(quiz);
        }
    }
}

[Serializable]
public class PrevData {
    public List<List<int>> _prevRideIndexList = new List<List<int>>();
    public List<int> _prevScoreList = new List<int>();
}

public static class Interop {
    static List<int> L(params int[] values) { return new List<int>(values); }
    static List<int> Grown(params int[] values) { var l = new List<int>(); foreach (var v in values) l.Add(v); return l; }

    static int[] Snapshot(int seed) {
        var s = new int[16];
        for (int i = 0; i < 16; i++) s[i] = (i * 7 + seed) % 6;
        return s;
    }

    // The same three cases as the C++ helper builds.
    static void Build(string name, out PlayerStatistics stat, out PrevData prev) {
        stat = new PlayerStatistics();
        prev = new PrevData();
        if (name == "new") return;
        if (name == "journey") {
            stat._selectedCountry = Enums.Country.Egypt;
            stat._clearCountry = Enums.Country.France;
            stat._countryFoundTier = Grown(8, 10, 6, 0, 0, 0, 0);      // an older record: seven entries
            stat._musicFoundList = Grown(1, 0, 1);
            stat._selectedMusicIndex = 2;
            stat._treasureFoundList = L(1, 1, 0, 0, 0, 0, 0);
            stat._dressFoundList = Grown(1, 1, 0, 0, 0, 0, 0, 0, 0);   // nine: capacity 16
            stat._selectedDressIndex = 1;
            stat._foodFoundList = Grown(0, 1, 0, 0, 0);
            stat._artFoundList = new List<int>();
            stat._souvenirFoundList = L(1);
            stat._clearLowTierItemCount = 0;
            stat._magicStickItemCount = 11;
            stat._startBoostItemCount = -2;
            stat._quizList = new List<List<int>> { new List<int>(), Grown(1, 1, 1), new List<int>(), L(0) };
            prev._prevRideIndexList.Add(new List<int>(Snapshot(1)));
            prev._prevRideIndexList.Add(Grown(Snapshot(2)));
            prev._prevRideIndexList.Add(new List<int>(Snapshot(3)));
            prev._prevScoreList = Grown(120, 7, 3);
            return;
        }
        if (name == "complete") {
            stat._selectedCountry = Enums.Country.UK_2;
            stat._clearCountry = Enums.Country.UK_2;
            for (int c = 0; c < 8; c++) stat._countryFoundTier[c] = PlayerStatistics.Landmarks[c];
            for (int i = 0; i < 7; i++) { stat._musicFoundList[i] = 1; stat._treasureFoundList[i] = 1; }
            for (int i = 0; i < 8; i++) {
                stat._dressFoundList[i] = 1; stat._foodFoundList[i] = 1; stat._artFoundList[i] = 1; stat._souvenirFoundList[i] = 1;
            }
            stat._selectedDressIndex = 7;
            stat._clearLowTierItemCount = 40;
            stat._magicStickItemCount = 2147483647;
            stat._startBoostItemCount = 1;
            prev._prevRideIndexList.Add(Grown(Snapshot(5)));
            return;
        }
        throw new ArgumentException("unknown case " + name);
    }

    static string ToBase64(object o) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, o);
        return Convert.ToBase64String(stream.ToArray());
    }

    static object FromBase64(string text) {
        return new BinaryFormatter().Deserialize(new MemoryStream(Convert.FromBase64String(text)));
    }

    static List<string> _errors = new List<string>();

    static void Same<T>(string what, T expected, T actual) {
        if (!Equals(expected, actual)) _errors.Add(what + ": expected " + expected + ", read " + actual);
    }

    static void SameList(string what, List<int> expected, List<int> actual) {
        if (actual == null) { _errors.Add(what + ": null"); return; }
        Same(what + ".Count", expected.Count, actual.Count);
        for (int i = 0; i < Math.Min(expected.Count, actual.Count); i++) Same(what + "[" + i + "]", expected[i], actual[i]);
    }

    static void SameLists(string what, List<List<int>> expected, List<List<int>> actual) {
        if (actual == null) { _errors.Add(what + ": null"); return; }
        Same(what + ".Count", expected.Count, actual.Count);
        for (int i = 0; i < Math.Min(expected.Count, actual.Count); i++) SameList(what + "[" + i + "]", expected[i], actual[i]);
    }

    public static int Main(string[] args) {
        if (args.Length != 3) { Console.Error.WriteLine("usage: write|check CASE FILE"); return 2; }
        PlayerStatistics stat; PrevData prev;
        Build(args[1], out stat, out prev);
        if (args[0] == "write") {
            File.WriteAllText(args[2], ToBase64(stat) + "\n" + ToBase64(prev) + "\n");
            return 0;
        }
        var lines = File.ReadAllLines(args[2]);
        var s = (PlayerStatistics)FromBase64(lines[0]);
        var p = (PrevData)FromBase64(lines[1]);
        Same("_selectedCountry", stat._selectedCountry, s._selectedCountry);
        Same("_clearCountry", stat._clearCountry, s._clearCountry);
        SameList("_countryFoundTier", stat._countryFoundTier, s._countryFoundTier);
        SameList("_musicFoundList", stat._musicFoundList, s._musicFoundList);
        Same("_selectedMusicIndex", stat._selectedMusicIndex, s._selectedMusicIndex);
        SameList("_treasureFoundList", stat._treasureFoundList, s._treasureFoundList);
        SameList("_dressFoundList", stat._dressFoundList, s._dressFoundList);
        Same("_selectedDressIndex", stat._selectedDressIndex, s._selectedDressIndex);
        SameList("_foodFoundList", stat._foodFoundList, s._foodFoundList);
        SameList("_artFoundList", stat._artFoundList, s._artFoundList);
        SameList("_souvenirFoundList", stat._souvenirFoundList, s._souvenirFoundList);
        Same("_clearLowTierItemCount", stat._clearLowTierItemCount, s._clearLowTierItemCount);
        Same("_magicStickItemCount", stat._magicStickItemCount, s._magicStickItemCount);
        Same("_startBoostItemCount", stat._startBoostItemCount, s._startBoostItemCount);
        SameLists("_quizList", stat._quizList, s._quizList);
        SameLists("_prevRideIndexList", prev._prevRideIndexList, p._prevRideIndexList);
        SameList("_prevScoreList", prev._prevScoreList, p._prevScoreList);
        foreach (var e in _errors) Console.Error.WriteLine(args[1] + ": " + e);
        if (_errors.Count == 0) Console.WriteLine(args[1] + ": mono read every value");
        return _errors.Count == 0 ? 0 : 1;
    }
}
