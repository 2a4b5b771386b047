/*
 * Runs the agent: options from the command line go into the global world model and connection, the
 * first server message is handled apart, and each later message is parsed and handed to robot.Run
 * until an interrupt or a closed link ends the loop. The global objects are shared with other
 * files through extern, and gLoop is shared between the interrupt handler, the loop and the
 * connection.
 */
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "acthandle.h"
#include "agentmain.h"
#include "connection.h"
#include "decision.h"
#include "msgparse.h"
#include "robot.h"
#include "truncint.h"
#include "worldmodel.h"

// Constructed in this order: the parser copies the world model's team name.
Robot robot;
WorldModel wm;
MsgParse SenseParse;
Connection connection;
ActHandle ACT;
Decision decision;

// Written only by the handler and read by the loop and the connection, hence a volatile
// sig_atomic_t.
volatile std::sig_atomic_t gLoop = 1;

void handler(int sig)
{
    if (sig == SIGINT)
        gLoop = 0;
}

void PrintHelp()
{
    std::cout << "\n"
              << "options:\n"
              << " --help      prints this message.\n"
              << " --host=IP   set IP of the server, default: 127.0.0.1\n"
              << " --port=XXX  set the port to connect, default: 3100\n"
              << " --goalier\n"
              << " --teamname=XXX  set the teamname, default: TEQ\n"
              << " --unum=0~11     set the num of player, default: 0\n"
              << " --beam=a,b,c    set the init position of player\n"
              << " --kick\n"
              << " --walk\n"
              << " --smallwalk\n"
              << " --turnleft\n"
              << " --turnright\n"
              << " --demo\n"
              << " --standup\n"
              << "\n"
              << std::flush;
}

namespace {

enum OptionKind { OPT_HELP, OPT_HOST, OPT_PORT, OPT_TEAMNAME, OPT_UNUM, OPT_BEAM, OPT_MODE };

struct OptionRow {
    const char* text;
    size_t prefix;      // 0: the whole argument must equal the text
    size_t minLength;   // acts only when the argument is longer than this
    size_t valueIndex;  // the value starts at this index
    OptionKind kind;
    CMD_TYPE mode;
};

// Tried in this order; the first row that matches decides.
const OptionRow kOptions[] = {
    {"--help", 0, 0, 0, OPT_HELP, CMD_NONE},
    {"--host", 6, 7, 7, OPT_HOST, CMD_NONE},
    {"--port", 6, 7, 7, OPT_PORT, CMD_NONE},
    {"--teamname", 10, 11, 11, OPT_TEAMNAME, CMD_NONE},
    {"--unum", 6, 7, 7, OPT_UNUM, CMD_NONE},
    {"--beam", 6, 11, 7, OPT_BEAM, CMD_NONE},
    {"--kick", 0, 0, 0, OPT_MODE, CMD_KICK},
    {"--walk", 0, 0, 0, OPT_MODE, CMD_WALK},
    {"--smallwalk", 0, 0, 0, OPT_MODE, CMD_SMALLWALK},
    {"--turnleft", 0, 0, 0, OPT_MODE, CMD_TURNLEFT},
    {"--turnright", 0, 0, 0, OPT_MODE, CMD_TURNRIGHT},
    {"--demo", 0, 0, 0, OPT_MODE, CMD_DEMO},
    {"--standup", 0, 0, 0, OPT_MODE, CMD_STANDUP},
    {"--goalier", 0, 0, 0, OPT_MODE, CMD_GOALIER},
};

// Rows with prefix 0 need an exact match; the others compare only their first prefix characters
// and ignore whatever follows them.
bool Matches(const OptionRow& row, const std::string& arg)
{
    if (row.prefix == 0)
        return arg == row.text;
    return arg.compare(0, row.prefix, row.text) == 0;
}

// Help exits at once, so later arguments are not read; a value option no longer than minLength,
// such as a bare "--host=", is ignored.
void ApplyOption(const OptionRow& row, const std::string& arg)
{
    if (row.kind == OPT_HELP) {
        PrintHelp();
        std::exit(0);
    }
    if (row.kind == OPT_MODE) {
        wm.SetCmdType(row.mode);
        return;
    }
    if (arg.size() <= row.minLength)
        return;
    std::string value = arg.substr(row.valueIndex);
    switch (row.kind) {
    case OPT_HOST:
        connection.SetHostIP(value);
        break;
    case OPT_PORT:
        // "--port=3100" is read by the parser's decimal reader as 3100.0 and passed through
        // TruncToInt.
        connection.SetHostPort(TruncToInt(SenseParse.StringToFloat(value)));
        break;
    case OPT_TEAMNAME:
        wm.SetTeamName(value);
        break;
    case OPT_UNUM:
        wm.SetCmdUnum(TruncToInt(SenseParse.StringToFloat(value)));
        break;
    // GetFloat takes only a number behind a blank and ended by a blank or ")", hence the blanks
    // and the wrapping: "--beam=-1,2,0" becomes "( -1 2 0)", read from index 1 as -1, 2 and 0; a
    // missing number reads 0.
    case OPT_BEAM: {
        for (char& c : value)
            if (c == ',')
                c = ' ';
        const std::string text = "( " + value + ")";
        int start = 1;
        int end = 1;
        Polar beam = SenseParse.GetPolar(text, start, end);
        wm.SetBeamPos(beam.Px, beam.Py, beam.Pz);
        break;
    }
    default:
        break;
    }
}

}  // namespace

void ReadOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        for (const OptionRow& row : kOptions) {
            if (Matches(row, arg)) {
                ApplyOption(row, arg);
                break;
            }
        }
    }
}

// Returns 1 when allocation, robot.Create or the first read fails, and 0 once the loop ends.
int AgentMain(int argc, char** argv)
{
    ReadOptions(argc, argv);
    signal(SIGINT, handler);
    // An interrupt ends the agent at once, also while the link waits or reads.
    connection.SetRunFlag(&gLoop);

    wm.strategy_container = new (std::nothrow) Strategy_Context();
    if (wm.strategy_container == nullptr) {
        std::cout << " Allocate resource error. Aborting.. " << std::endl;
        return 1;
    }

    if (!robot.Create()) {
        std::cout << "Free strategy_container" << std::endl;
        return 1;
    }

    std::string MsgFromServer;
    if (!connection.ReceiveMsg(MsgFromServer)) {
        std::cout << "No MsgFromServer" << std::endl;
        return 1;
    }

    // The first message is parsed, turned into the world model, used to initialise the robot and
    // make one decision, and that command is sent before the loop starts.
    SenseParse.Parse(MsgFromServer);
    wm.UpdateAll();
    robot.Init();
    decision.Do();
    connection.SendMsg(ACT.MakeCommand());

    while (gLoop) {
        // A failed read on an open link is reported and retried; gLoop is tested again before each
        // read.
        if (!connection.ReceiveMsg(MsgFromServer)) {
            // A closed link never brings another message: end as at the end of a match.
            if (connection.IsClosed())
                break;
            std::cout << "没有获取信息" << std::endl;
            continue;
        }
        // The raw text is kept in the world model; the local string is emptied before the next
        // read.
        wm.MsgFromServer = MsgFromServer;
        SenseParse.Parse(MsgFromServer);
        MsgFromServer.clear();
        robot.Run();
    }
    return 0;
}
