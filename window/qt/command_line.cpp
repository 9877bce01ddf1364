/*
 * Reads the command line before any application object exists, and returns either an exit status
 * or the platform and display to start on. The toolkit's options are registered with the parser
 * first, then words in the "=" form are refused, then the whole line is parsed, and only then are
 * help and version answered. An error therefore wins over --help, and --help over --version. The
 * arguments are only read, so the toolkit can still find its own options in them.
 */
#include "command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace window {

CommandLine ReadCommandLine(int argc, char** argv, const ProgramText& text)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARUKEMU2_VERSION));

    QCommandLineParser parser;
    // By default the parser would take -platform as a run of one-letter options: p, l, a and so
    // on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // the toolkit's -platform
    parser.setApplicationDescription(QString::fromUtf8(text.summary.data(), static_cast<qsizetype>(text.summary.size())) +
                                     QStringLiteral("\n\nKeys:\n") +
                                     QString::fromUtf8(text.keys.data(), static_cast<qsizetype>(text.keys.size())));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The toolkit's own options, which it takes from the command line itself (a session manager restarts
    // the game with -session): accepted, and listed by --help-all only.
    struct ToolkitOption {
        // Written without its dash, as the parser wants it and as the check for "=" below compares
        // it.
        const char* name;
        const char* value;  // nullptr for a switch
        const char* does;
    };
    static constexpr ToolkitOption kToolkitOptions[] = {
        {"platform", "name[:options]", "the toolkit's platform plugin, such as xcb or wayland"},
        {"platformpluginpath", "path", "where to look for platform plugins"},
        {"platformtheme", "name", "the platform theme"},
        {"plugin", "name", "an extra plugin to load"},
        {"qmljsdebugger", "port", "the QML debugger's port"},
        {"qwindowgeometry", "geometry", "the window's geometry (the game keeps its fixed size)"},
        {"qwindowicon", "icon", "the window's icon"},
        {"qwindowtitle", "title", "the window's title"},
        {"reverse", nullptr, "right-to-left layout"},
        {"session", "id", "the session a session manager restores"},
        {"display", "name", "the X display to use"},
        {"geometry", "geometry", "the same as -qwindowgeometry"},
        {"style", "name", "the widget style"},
        {"stylesheet", "file", "a style sheet"},
        {"widgetcount", nullptr, "print how many widgets were left at the end"},
        {"fontengine", "name", "the font engine"},
        {"dialogs", "name", "the native dialogs (xp or none)"},
        {"nograb", nullptr, "never grab the mouse or keyboard"},
        {"dograb", nullptr, "grab even under a debugger"},
        {"sync", nullptr, "talk to the X server synchronously"},
    };
    // Looked for by hand because the hidden flag has to be on each option when it is added, which
    // comes before parsing.
    const bool helpAll = std::any_of(argv, argv + argc, [](const char* word) { return std::strcmp(word, "--help-all") == 0; });
    for (const ToolkitOption& option : kToolkitOptions) {
        QCommandLineOption toolkit(QString::fromLatin1(option.name), QString::fromLatin1(option.does));
        // The value name is what makes the parser take the next word as the value. Without it, the
        // xcb of "-platform xcb" would be a positional argument and be refused below.
        if (option.value)
            toolkit.setValueName(QString::fromLatin1(option.value));
        // Hiding affects only the help text; the option is still accepted.
        if (!helpAll)
            toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }
    // The toolkit reads its options' values only as the next word: an "=" form would be checked here and
    // then ignored by the toolkit, which would start on another display or platform than the one checked.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string_view word = argv[i];
        const std::size_t equals = word.find('=');
        // Passes over words that are no option or carry no "=". The least length of 2 also lets
        // word[1] be read in the next step.
        if (word.size() < 2 || word[0] != '-' || equals == std::string_view::npos)
            continue;
        // Cuts the name out from between the dashes and the "=". In "--platform=xcb" the "=" is at
        // 10, so 8 characters are taken from position 2; in "-platform=xcb" it is at 9, and 8 are
        // taken from position 1.
        const std::string_view name = word.substr(word[1] == '-' ? 2 : 1, equals - (word[1] == '-' ? 2 : 1));
        // Only options that take a value are matched; a switch written with "=" is left for the
        // parser to judge.
        for (const ToolkitOption& option : kToolkitOptions)
            if (option.value && name == option.name) {
                // The message repeats the user's own value, the text after the "=", in the form
                // that works.
                std::fprintf(stderr, "%s: the option -%s takes its value as the next word: -%s %s\n"
                                     "Try '%s --help-all' for more information.\n",
                             kProgram, option.name, option.name, argv[i] + equals + 1, kProgram);
                return {2, {}, {}};
            }
    }
    const QString platformOption = QStringLiteral("platform");
    const QString displayOption = QStringLiteral("display");

    QStringList arguments;
    // The program's name goes in too, since parse() takes the first entry for it and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // parse() only reports, where process() would end the program itself and needs an application
    // object. The game takes no positional arguments, so even one is an error; it is the one named
    // if parsing failed as well.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error = parser.positionalArguments().isEmpty()
                                  ? parser.errorText()
                                  : QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first());
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, qPrintable(error), kProgram);
        return {2, {}, {}};
    }
    // The parser's help option does not stand for --help-all, so the flag found earlier is tested
    // beside it.
    if (parser.isSet(help) || helpAll) {
        // Without an application object yet, the parser cannot know the program's name.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kProgram))),
                   stdout);
        return {0, {}, {}};
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", kProgram, PARUKEMU2_VERSION);
        return {0, {}, {}};
    }
    // An empty status tells the caller to go on. An option wins over its environment variable even
    // when its value is empty; with neither given, the string is empty.
    return {std::nullopt,
            parser.isSet(platformOption) ? parser.value(platformOption) : qEnvironmentVariable("QT_QPA_PLATFORM"),
            parser.isSet(displayOption) ? parser.value(displayOption) : qEnvironmentVariable("DISPLAY")};
}

} // namespace window
