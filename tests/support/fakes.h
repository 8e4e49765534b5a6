// Scripted stand-ins for the window, the random source and the clock.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/gameclock.h"
#include "game/gameview.h"
#include "game/randomsource.h"

// Gives the fractions it was handed, in order; running out is a test failure.
class ScriptedRandom : public RandomSource {
public:
    std::deque<double> fractions;
    int draws = 0;

    double NextFraction() override {
        ++draws;
        if (fractions.empty()) {
            ADD_FAILURE() << "the game drew more random numbers than scripted";
            return 0.0;
        }
        const double u = fractions.front();
        fractions.pop_front();
        return u;
    }
    // One fraction that draws cell `cell` of a board of `cells` cells.
    void AddCells(std::initializer_list<int> cellsDrawn, int cells) {
        for (int c : cellsDrawn) {
            fractions.push_back((c + 0.5) / cells);
        }
    }
};

class ScriptedClock : public GameClock {
public:
    double now = 0.0;
    double SecondsSinceMidnight() override { return now; }
};

// Writes every call into `log` as a short line, for tests of what is shown and in what order.
class RecordingView : public GameView {
public:
    std::vector<std::string> log;
    std::string pieceCaption[16];
    bool pieceMarked[16] = {};
    bool pieceEnabled[16] = {};
    std::string hitCaption[9];
    std::string blowCaption[9];
    std::string clockCaption;
    int timerInterval = -1;
    // Run at RecordHistory and at the completion calls, to look at the game at that moment.
    std::function<void()> onRecordHistory, onCompletionMessage, onResults;

    void SetPieceCaption(int p, const std::string& c) override {
        pieceCaption[p] = c;
        log.push_back("caption " + std::to_string(p) + " '" + c + "'");
    }
    void SetPieceMarked(int p, bool m) override { pieceMarked[p] = m; }
    void SetPieceEnabled(int p, bool e) override { pieceEnabled[p] = e; }
    void SetHitCaption(int line, const std::string& c) override {
        hitCaption[line] = c;
        log.push_back("hit " + std::to_string(line) + " '" + c + "'");
    }
    void SetBlowCaption(int line, const std::string& c) override {
        blowCaption[line] = c;
        log.push_back("blow " + std::to_string(line) + " '" + c + "'");
    }
    void SetClockCaption(const std::string& c) override {
        clockCaption = c;
        log.push_back("clock '" + c + "'");
    }
    void SetTimerInterval(int ms) override {
        timerInterval = ms;
        log.push_back("timer " + std::to_string(ms));
    }
    void LayoutPieces() override { log.push_back("LayoutPieces"); }
    void LayoutCountLabels() override { log.push_back("LayoutCountLabels"); }
    void ResetHistory() override { log.push_back("ResetHistory"); }
    void RecordHistory() override {
        log.push_back("RecordHistory");
        if (onRecordHistory)
            onRecordHistory();
    }
    void ShowCompletionMessage() override {
        log.push_back("CompletionMessage");
        if (onCompletionMessage)
            onCompletionMessage();
    }
    void ShowResults() override {
        log.push_back("Results");
        if (onResults)
            onResults();
    }

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log)
            n += l == line;
        return n;
    }
};
