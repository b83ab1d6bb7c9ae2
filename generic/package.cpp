// The entry points and the command table.
#include "host/heap.h"
#include "host/reply.h"
#include "host/value.h"
#include "zelkar.h"

using namespace zelkar;

// Zelkar_Init sets all four, and Zelkar_InitStubs sets the first one again. The three for Tcl's
// own types are looked up last, and each stays NULL if Tcl has no type registered under that name.
const Tcl_ObjType* ZelkarNumArrayObjType = nullptr;
const Tcl_ObjType* tclListType = nullptr;
const Tcl_ObjType* tclDoubleType = nullptr;
const Tcl_ObjType* tclIntType = nullptr;

namespace {

// Names both the namespace and the ensemble command in it. The leading colons matter: Tcl accepts
// only fully qualified commands as targets of an ensemble mapping.
constexpr const char* ensembleName = "::numarray";

// `name` is what a script writes after `numarray`, and `procedure` is what runs. An entry that
// leaves out `commandName` gets nullptr, and createSubcommands() then uses `name` for the command
// as well.
struct Subcommand {
    const char* name;
    Tcl_ObjCmdProc* procedure;
    // Where the subcommand's own name would hide one of Tcl's commands inside the namespace.
    const char* commandName = nullptr;
};

constexpr Subcommand implementationMap[] = {
    {"create", NumArrayCreateCmd},
    {"constfill", NumArrayConstFillCmd},
    {"eye", NumArrayEyeCmd},
    {"info", NumArrayInfoCmd, "__builtin__info"},
    {"dimensions", NumArrayDimensionsCmd},
    {"shape", NumArrayShapeCmd},
    {"get", NumArrayGetCmd},
    {"set", NumArraySetCmd, "__builtin__set"},
    {"fastcopy", NumArrayFastCopyCmd},
    {"fastadd", NumArrayFastAddCmd},
    {"linreg", NumArrayLinRegCmd},
    {"reshape", NumArrayReshapeCmd},
    {"transpose", NumArrayTransposeCmd},
    {"adjoint", NumArrayAdjointCmd},
    {"slice", NumArraySliceCmd},
    {"concat", NumArrayConcatCmd},
    {"diag", NumArrayDiagCmd},
    {"double", NumArrayConvDoubleCmd},
    {"complex", NumArrayConvComplexCmd},
    {"abs", NumArrayAbsCmd},
    {"sign", NumArraySignCmd},
    {"real", NumArrayRealCmd},
    {"imag", NumArrayImagCmd},
    {"arg", NumArrayArgCmd},
    {"conj", NumArrayConjCmd},
    {"+", NumArrayPlusCmd},
    {".+", NumArrayPlusCmd},
    {"-", NumArrayMinusCmd},
    {".-", NumArrayMinusCmd},
    {".*", NumArrayTimesCmd},
    {"./", NumArrayRdivideCmd},
    {".\\", NumArrayLdivideCmd},
    {".^", NumArrayPowCmd},
    {"binarymin", NumArrayMinCmd},
    {"binarymax", NumArrayMaxCmd},
    {"%", NumArrayReminderCmd},
    {">", NumArrayGreaterCmd},
    {"<", NumArrayLesserCmd},
    {">=", NumArrayGreaterEqualCmd},
    {"<=", NumArrayLesserEqualCmd},
    {"==", NumArrayEqualCmd},
    {"!=", NumArrayUnequalCmd},
    {"not", NumArrayNotCmd},
    {"&&", NumArrayAndCmd},
    {"||", NumArrayOrCmd},
    {"*", NumArrayDotCmd},
    {"\\", NumArrayBackslashCmd},
    {"/", NumArraySlashCmd},
    {"^", NumArrayMatrixPowCmd},
    {"**", NumArrayMatrixPowCmd},
    {"=", NumArraySetAssignCmd},
    {"+=", NumArrayPlusAssignCmd},
    {".+=", NumArrayPlusAssignCmd},
    {"-=", NumArrayMinusAssignCmd},
    {".-=", NumArrayMinusAssignCmd},
    {".*=", NumArrayTimesAssignCmd},
    {"./=", NumArrayRdivideAssignCmd},
    {".\\=", NumArrayLdivideAssignCmd},
    {".^=", NumArrayPowAssignCmd},
    {"neg", NumArrayNegCmd},
    {"sin", NumArraySinCmd},
    {"cos", NumArrayCosCmd},
    {"tan", NumArrayTanCmd},
    {"exp", NumArrayExpCmd},
    {"log", NumArrayLogCmd},
    {"log10", NumArrayLog10Cmd},
    {"sqrt", NumArraySqrtCmd},
    {"sinh", NumArraySinhCmd},
    {"cosh", NumArrayCoshCmd},
    {"tanh", NumArrayTanhCmd},
    {"asin", NumArrayAsinCmd},
    {"acos", NumArrayAcosCmd},
    {"atan", NumArrayAtanCmd},
    {"asinh", NumArrayAsinhCmd},
    {"acosh", NumArrayAcoshCmd},
    {"atanh", NumArrayAtanhCmd},
    {"qreco", NumArrayQRecoCmd},
    {"eigv", NumArrayEigVCmd},
    {"eig", NumArrayEigCmd},
    {"svd1", NumArraySVD1Cmd},
    {"svd", NumArraySVDCmd},
    {"schur", NumArraySchurCmd},
    {"sum", NumArraySumCmd},
    {"axismin", NumArrayAxisMinCmd},
    {"axismax", NumArrayAxisMaxCmd},
    {"mean", NumArrayMeanCmd},
    {"std", NumArrayStdCmd},
    {"std1", NumArrayStd1Cmd},
    {"all", NumArrayAllCmd},
    {"any", NumArrayAnyCmd},
    {"fft", NumArrayFFTCmd},
    {"ifft", NumArrayIFFTCmd},
    {"bcexecute", NumArrayBCExecuteCmd},
};

// Creates one command in the namespace for each table entry and maps the subcommand to it. So
// `create` leads to ::numarray::create, but `info` to ::numarray::__builtin__info, which leaves
// Tcl's own info visible to code in the namespace.
void createSubcommands(Tcl_Interp* interp, Tcl_Command ensemble) {
    const Value mapping(Tcl_NewDictObj());
    for (const auto& [name, procedure, commandName] : implementationMap) {
        Tcl_Obj* fullName = Tcl_ObjPrintf("%s::%s", ensembleName, commandName ? commandName : name);
        Tcl_CreateObjCommand(interp, Tcl_GetString(fullName), procedure, nullptr, nullptr);
        // The mapping holds command prefixes, and a name with a backslash is not a list of itself.
        Tcl_DictObjPut(nullptr, mapping.get(), newText(name), listOf(fullName));
    }
    // The ensemble has no separate list of subcommands, so the keys of this dictionary decide
    // which ones exist. A command added to the namespace alone is not a subcommand.
    Tcl_SetEnsembleMappingDict(interp, ensemble, mapping.get());
}

}  // namespace

int Zelkar_Init(Tcl_Interp* interp) {
    // This must come before any other Tcl call, because the calls go through the table that
    // Tcl_InitStubs fills in. The final 0 accepts later compatible versions besides 8.5.
    if (!interp || !Tcl_InitStubs(interp, "8.5", 0)) return TCL_ERROR;
    Tcl_PkgProvideEx(interp, "zelkar", ZELKAR_VERSION, nullptr);
    raiseHeapThresholds();

    ZelkarNumArrayObjType = &NumArrayTclType;
    // Registration is what lets Zelkar_InitStubs find the type by its name.
    Tcl_RegisterObjType(forTcl(&NumArrayTclType));

    // The namespace must exist before the ensemble can be bound to it. Tcl gives NULL if there
    // already is a namespace of that name, so initialisation cannot run twice in one interpreter.
    Tcl_Namespace* space = Tcl_CreateNamespace(interp, ensembleName, nullptr, nullptr);
    if (!space) return fail(interp, "unable to create %s namespace!", ensembleName);
    // The flags are 0, without TCL_ENSEMBLE_PREFIX, so subcommands must be written in full:
    // `numarray dim` does not stand for `numarray dimensions`.
    if (Tcl_Command ensemble = Tcl_CreateEnsemble(interp, ensembleName, space, 0)) {
        createSubcommands(interp, ensemble);
    }

    if (Complex_Init(interp) != TCL_OK || Zmparser_Init(interp) != TCL_OK) return TCL_ERROR;

    tclListType = Tcl_GetObjType("list");
    tclDoubleType = Tcl_GetObjType("double");
    tclIntType = Tcl_GetObjType("int");
    return TCL_OK;
}

const char* Zelkar_InitStubs(Tcl_Interp*, const char*, int) {
    // Until Zelkar_Init has run, there is no stub table through which to call Tcl.
    ZelkarNumArrayObjType = tclStubsPtr ? Tcl_GetObjType("NumArray") : nullptr;
    // Tcl's type registry is shared by the interpreters of a process, so it is enough that one of
    // them has loaded the package. A client must take NULL as a failure and not use the array
    // functions.
    return ZelkarNumArrayObjType ? ZELKAR_VERSION : nullptr;
}
