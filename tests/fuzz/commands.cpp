// Fuzzes sequences of numarray commands over a small pool of values and variables.
//
// Besides what the sanitizers catch, it stops when a value or a variable changes without being assigned to.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/value.h"
#include "zelkar.h"

using zelkar::newText;
using zelkar::Value;

namespace {

// The words that each subcommand expects: an array, a variable, an integer, a slice list, bytecode, or an
// empty list. Those in upper case may be left out. Any other subcommand takes one array.
constexpr std::pair<const char*, const char*> signatures[] = {
    {"aa", "+ .+ - .- .* ./ .\\ .^ % > < >= <= == != && || binarymin binarymax * \\ / ^ ** linreg"},
    {"vSa", "= += .+= -= .-= .*= ./= .\\= .^="},
    {"aI", "sum axismin axismax mean std std1 all any diag"},
    {"aiIII", "constfill reshape get"},
    {"aII", "transpose adjoint"},
    {"iI", "eye"},
    {"viIIa", "set"},
    {"va", "fastcopy fastadd"},
    {"as", "slice"},
    {"aai", "concat"},
    {"beaAA", "bcexecute"},
};

// The values 0, 1 and 2 stand here twice and so are drawn twice as often. The large ones lie at or
// beyond the limits of a 32-bit int; 268435456 elements of 8 bytes need 2^31 bytes, one more than
// such an int can hold.
constexpr const char* integers[] = {"0",  "1",          "2",           "3",         "-1",        "0",
                                    "1",  "2",          "-2",          "4",         "6",         "9",
                                    "33", "2147483647", "-2147483648", "268435456", "4294967295"};
constexpr const char* literals[] = {"",
                                    "0",
                                    "-0.0",
                                    "NaN",
                                    "Inf",
                                    "1e308",
                                    "5e-324",
                                    "010",
                                    "1.50",
                                    "2i",
                                    "1+NaNi",
                                    "-9223372036854775808",
                                    "10000000000000000000",
                                    "x",
                                    "{",
                                    "{1} {2}",
                                    "{{3}}",
                                    "{1 2} {3 4}",
                                    "{0 -1.0} {1 0}",
                                    "{1i 2 3} {4 5 6}",
                                    "{0 0 1}"};
// One of them is also an array, so that a name can be an operand.
constexpr const char* variableNames[] = {"a", "b", "1"};
// isSmall() multiplies this by 8 bytes, giving 9600. The largest array from newMatrix(), 24 x 24
// complex numbers of 16 bytes, takes 9216 and still fits.
constexpr int maxElements = 1200;

// The panic ends the process, which the fuzzer records as a crash together with the input that led
// to it.
void require(bool condition, const char* what) {
    if (!condition) Tcl_Panic("%s", what);
}

struct Subcommand {
    Value name;
    std::string signature = "a";
    Tcl_ObjCmdProc* procedure = nullptr;
};

// Asks the ensemble itself for its subcommands, so one that is missing from the table of
// signatures is still fuzzed, with a single array as its argument.
std::vector<Subcommand> findSubcommands(Tcl_Interp* interp) {
    std::map<std::string, std::string> signatureOf;
    for (const auto& [signature, names] : signatures) {
        std::istringstream words(names);
        for (std::string name; words >> name;) signatureOf[name] = signature;
    }

    Tcl_EvalEx(interp, "namespace ensemble configure numarray -map", -1, 0);
    // Holding the map keeps the items below alive when later calls replace the interpreter's
    // result.
    const Value mapping(Tcl_GetObjResult(interp));
    int count = 0;
    Tcl_Obj** items = nullptr;
    Tcl_ListObjGetElements(interp, mapping.get(), &count, &items);

    std::vector<Subcommand> subcommands;
    // The map is a flat list of pairs: a subcommand's name, then the command prefix that
    // implements it. The first word of that prefix leads to the C procedure.
    for (int i = 0; i < count; i += 2) {
        Tcl_Obj* command = nullptr;
        Tcl_CmdInfo info;
        Tcl_ListObjIndex(interp, items[i + 1], 0, &command);
        Tcl_GetCommandInfo(interp, Tcl_GetString(command), &info);
        // emplace() leaves an existing signature alone and inserts "a" only for a name that has
        // none, so both cases yield the right entry.
        subcommands.push_back(
            {Value(items[i]), signatureOf.emplace(Tcl_GetString(items[i]), "a").first->second, info.objProc});
    }
    return subcommands;
}

// Looks at the current internal type without converting, since a check that turned texts into
// arrays would change what the next command sees.
bool isArray(Tcl_Obj* obj) { return obj->typePtr == &NumArrayTclType; }

bool isSmall(Tcl_Obj* obj) {
    if (!isArray(obj)) return true;
    const NumArrayInfo* info = NumArrayGetInfoFromObj(nullptr, obj);
    return info->nDim < 25 && info->bufsize <= maxElements * 8;
}

// The type, the shape and the bits of an array; empty for any other value.
std::string fingerprint(Tcl_Obj* obj) {
    // Asking for the info of a text could convert it to an array, so the type is tested first.
    if (!isArray(obj)) return {};
    const NumArrayInfo* info = NumArrayGetInfoFromObj(nullptr, obj);
    std::string bytes = std::to_string(info->type);
    bytes.append(reinterpret_cast<const char*>(info->dims), info->nDim * sizeof(int));

    NumArrayIterator it;
    // Going through the iterator, not the raw buffer, makes the result depend on the elements in
    // their logical order. Comparing bits lets a NaN equal itself and tells -0.0 from 0.0.
    for (NumArrayIteratorInitObj(nullptr, obj, &it); !it.finished; NumArrayIteratorAdvance(&it)) {
        bytes.append(static_cast<const char*>(it.ptr), NumArrayType_SizeOf(info->type));
    }
    NumArrayIteratorFree(&it);
    return bytes;
}

// Once a value is an array, it must stay the same array.
void checkArray(Tcl_Obj* obj, std::string& expected) {
    // An empty expectation accepts whatever is there, so a text may become an array when a command
    // converts it. The reverse stops the run: an array that loses its type has an empty
    // fingerprint, which differs from the expected one.
    std::string now = fingerprint(obj);
    require(expected.empty() || expected == now, "an array changed");
    expected = std::move(now);
}

// A value, and a twin that no command sees. Their texts are compared only in the end, since making a text
// would hide the paths for values without one.
struct Watched {
    // The value goes to commands; the twin keeps the content it had at the start and serves as the
    // reference for checkText().
    Value value, twin;
    std::string array;

    void checkText() const {
        require(zelkar::textOf(value.get()) == zelkar::textOf(twin.get()), "the text of a value changed");
    }
};

Watched watch(Tcl_Obj* obj) {
    Tcl_Obj* twin = Tcl_DuplicateObj(obj);
    // The duplicate may refer to the same buffer as the original. With a buffer of its own, the
    // twin keeps the old numbers when a command wrongly writes into the value's.
    NumArrayUnshareBuffer(twin);
    return {Value(obj), Value(twin), fingerprint(obj)};
}

class Run {
public:
    // Every run starts from the same pool and variables, because the interpreter outlives the run
    // and would otherwise carry the variables of one input into the next.
    Run(Tcl_Interp* interp, FuzzedDataProvider& input) : interp_(interp), input_(input) {
        for (Watched& slot : pool_) slot = watch(newText("1"));
        for (const char* name : variableNames) Tcl_SetVar(interp_, name, "1 2 3", 0);
    }

    // Values replaced during the run were compared in keep(); this covers those still in the pool
    // at the end.
    ~Run() {
        for (const Watched& slot : pool_) slot.checkText();
    }

    // One step in four puts a new value into the pool, the others call a subcommand. All pooled
    // values and variables are checked after either, so a change is noticed right after the step
    // that caused it.
    void step(const std::vector<Subcommand>& subcommands) {
        int assigned = -1;
        if (oneIn(4)) {
            keep(newValue());
        } else {
            assigned = call(subcommands[below(subcommands.size())]);
        }
        for (Watched& slot : pool_) checkArray(slot.value.get(), slot.array);
        // Must come before the checks below: the new content of an assigned variable is
        // legitimate, and an empty fingerprint lets it be recorded afresh.
        if (assigned >= 0) variables_[assigned].clear();
        for (std::size_t v = 0; v < variables_.size(); ++v) checkArray(variable(v), variables_[v]);
    }

private:
    // Once the input is used up, this returns 0. Then oneIn() is false for n above 1 and the
    // counting loops end quickly, so a step that runs out of bytes still finishes. The limit must
    // be at least 1.
    int below(std::size_t limit) {
        return input_.ConsumeIntegralInRange<int>(0, static_cast<int>(limit) - 1);
    }
    bool oneIn(int n) { return below(n) == n - 1; }
    Watched& pooled() { return pool_[below(pool_.size())]; }
    Tcl_Obj* variable(std::size_t v) { return Tcl_GetVar2Ex(interp_, variableNames[v], nullptr, 0); }

    void keep(Watched watched) {
        Watched& slot = pooled();
        // The last chance to compare the old value before it is overwritten. Making its text does
        // no harm now, as it is leaving the pool.
        slot.checkText();
        slot = std::move(watched);
    }

    Watched newValue() {
        switch (below(5)) {
            case 0: return watch(newText(input_.PickValueInArray(literals)));
            case 1: return watch(Tcl_NewWideIntObj(input_.ConsumeIntegral<Tcl_WideInt>()));
            case 2:
                // Taking raw bits as a double also reaches NaNs with various payloads, infinities
                // and subnormal numbers.
                return watch(
                    Tcl_NewDoubleObj(std::bit_cast<double>(input_.ConsumeIntegral<std::uint64_t>())));
            case 3: return newMatrix();
            default: return newList();
        }
    }

    Watched newMatrix() {
        // Either dimension may be 0, so empty matrices occur too.
        const int m = below(25), n = below(25), seed = below(256);
        Tcl_Obj* matrix = NumArrayNewMatrix(below(3), m, n);
        const NumArrayInfo* info = NumArrayGetInfoFromObj(nullptr, matrix);
        void* data = NumArrayGetPtrFromObj(nullptr, matrix);
        // Counts words of 8 bytes, not elements, so a complex matrix gets both its real and its
        // imaginary parts filled.
        for (int i = 0; i < info->bufsize / 8; ++i) {
            // The numbers run from -8 to 8. With seed 5, i = 0 gives 5 * 3 % 17 - 8 = 7 and i = 1
            // gives 6 * 4 % 17 - 8 = -1; in a matrix of doubles these become 1.75 and -0.25, both
            // exact.
            const NaWideInt number = (i + seed) * (i + 3) % 17 - 8;
            static_cast<NaWideInt*>(data)[i] =
                info->type == NUMARRAY_INT ? number : std::bit_cast<NaWideInt>(number / 4.0);
        }
        return watch(matrix);
    }

    Watched newList() {
        // The two lists are built in parallel: one from the pooled values themselves, the other
        // from their twins. A command that changes an element inside the list therefore makes the
        // texts differ.
        Watched list{Value(Tcl_NewObj()), Value(Tcl_NewObj()), {}};
        for (int n = below(4); n > 0; --n) {
            const Watched& item = pooled();
            // Lists can contain earlier lists, so without a limit their texts could grow with
            // every step. The twin is measured because asking the value would give it a text.
            if (zelkar::textOf(item.twin.get()).size() > 300) continue;
            Tcl_ListObjAppendElement(nullptr, list.value.get(), item.value.get());
            Tcl_ListObjAppendElement(nullptr, list.twin.get(), item.twin.get());
        }
        return list;
    }

    Tcl_Obj* integer() { return newText(input_.PickValueInArray(integers)); }

    // The word may be a new object without an owner or one that the pool or a variable already
    // holds. The caller must take a reference before it uses the word.
    Tcl_Obj* word(char kind) {
        // Any value in any role; but not an arbitrary length, which would only use up time and memory.
        if (Tcl_Obj* any = pooled().value.get(); oneIn(10) && (kind != 'i' || isShort(any))) return any;
        switch (kind) {
            case 'i': return integer();
            case 'v': return newText(input_.PickValueInArray(variableNames));
            case 'e': return Tcl_NewObj();
            case 's': return sliceList();
            case 'b': return bytecode();
            default: return oneIn(4) ? variable(below(variables_.size())) : pooled().value.get();
        }
    }

    // A text of at most one character cannot be a number above 9, which bounds the dimensions it
    // can ask for.
    static bool isShort(Tcl_Obj* obj) { return zelkar::textOf(obj).size() < 2; }

    Tcl_Obj* sliceList() {
        Tcl_Obj* list = Tcl_NewObj();
        // Counts down to 0 inclusive, so the list has one to four slices of three words.
        for (int n = below(4); n >= 0; --n) {
            Tcl_ListObjAppendElement(nullptr, list, zelkar::listOf(word('i'), word('i'), word('i')));
        }
        return list;
    }

    Tcl_Obj* bytecode() {
        // The length is a multiple of four from 4 to 16 bytes. The bytes are mostly small, from 0
        // to 6, with an occasional 255.
        std::vector<unsigned char> bytes(4 + 4 * below(4));
        for (unsigned char& byte : bytes) byte = oneIn(30) ? 255 : below(7);
        return Tcl_NewByteArrayObj(bytes.data(), static_cast<int>(bytes.size()));
    }

    // Gives the index of the variable that was assigned to, or -1.
    int call(const Subcommand& subcommand) {
        // Owns a reference to the name and to each argument until the call is over. That keeps new
        // words alive during the command and frees them afterwards.
        std::vector<Value> held{subcommand.name};
        for (const char kind : subcommand.signature) {
            // Each optional word is kept or dropped independently: "aII" gives one, two or three
            // arguments after the name.
            if (std::islower(kind) || oneIn(2)) {
                held.emplace_back(word(static_cast<char>(std::tolower(kind))));
            }
        }
        std::vector<Tcl_Obj*> words;
        for (const Value& value : held) words.push_back(value.get());

        Tcl_ResetResult(interp_);
        // Calls the C procedure directly, without the ensemble's dispatch. An error is an ordinary
        // outcome here, but step() is then told of no assignment, so the variables must have kept
        // their arrays.
        if (subcommand.procedure(nullptr, interp_, static_cast<int>(words.size()), words.data()) != TCL_OK) {
            return -1;
        }
        // Takes a reference before the reset, which would otherwise be free to release the result.
        const Value result(Tcl_GetObjResult(interp_));
        Tcl_ResetResult(interp_);

        if (subcommand.signature[0] == 'v') {
            return static_cast<int>(std::ranges::find(variableNames, zelkar::textOf(words[1])) -
                                    variableNames);
        }
        return store(result.get());
    }

    int store(Tcl_Obj* result) {
        // Of a list of factors, one is taken.
        if (int count = 0;
            result->typePtr == tclListType && Tcl_ListObjLength(nullptr, result, &count) == TCL_OK) {
            // The element is borrowed from the list, which stays alive because call() still holds
            // it.
            if (count > 0) Tcl_ListObjIndex(nullptr, result, below(count), &result);
        }
        // Large results and nested lists are dropped. Otherwise repeated concatenation or
        // reshaping could feed ever larger operands into later steps.
        if (!isSmall(result) || result->typePtr == tclListType) return -1;
        // Two results in three go to the pool, the rest to a variable. Both store the object
        // itself, not a copy, so later in-place commands meet shared values.
        if (!oneIn(3)) {
            keep(watch(result));
            return -1;
        }
        const int v = below(variables_.size());
        Tcl_SetVar2Ex(interp_, variableNames[v], nullptr, result, 0);
        return v;
    }

    Tcl_Interp* interp_;
    FuzzedDataProvider& input_;
    std::array<Watched, 6> pool_;
    std::array<std::string, std::size(variableNames)> variables_;  // their fingerprints
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tcl_Interp* const interp = (Tcl_FindExecutable(nullptr), Tcl_CreateInterp());
    // The comma makes sure that the package is loaded before its ensemble is queried. The vector
    // is allocated and never freed, so no destructor releases Tcl values while the process exits.
    static const auto& subcommands = *new auto((Zelkar_Init(interp), findSubcommands(interp)));

    FuzzedDataProvider input(data, size);
    // Declared after the input it refers to, so it is destroyed first; its destructor makes the
    // final comparison of texts.
    Run run(interp, input);
    while (input.remaining_bytes() > 0) run.step(subcommands);
    return 0;
}
