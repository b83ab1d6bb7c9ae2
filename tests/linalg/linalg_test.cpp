// The QR solve and LAPACK's error routine, which no command reaches, and LAPACK's use from several threads.
#include <dlfcn.h>

#include <thread>

#include "interpreter.h"

// The last parameter is the length of the string argument, which Fortran compilers pass by value
// after the declared ones.
extern "C" void dlascl_(const char* type, int* kl, int* ku, double* from, double* to, int* m, int* n,
                        double* a, int* lda, int* info, std::size_t);

// No matrix is known on which the SVD fails to converge, so this stands between the library and the driver.
static int forcedSvdInfo = 0;

extern "C" void dgesdd_(char* job, int* m, int* n, double* a, int* lda, double* s, double* u, int* ldu,
                        double* vt, int* ldvt, double* work, int* lwork, int* iwork, int* info,
                        std::size_t length) {
    // The definition in this program hides the library's, so the real driver has to be looked up
    // as the next one in the search order. A plain call by name would recurse.
    const auto driver = reinterpret_cast<decltype(&dgesdd_)>(dlsym(RTLD_NEXT, "dgesdd_"));
    driver(job, m, n, a, lda, s, u, ldu, vt, ldvt, work, lwork, iwork, info, length);
    // Overwrites the status after the real driver has run, so the other outputs are genuine. With
    // 0 the driver's own status passes through.
    if (forcedSvdInfo != 0) *info = forcedSvdInfo;
}

// This one reads as far past the matrix as OpenBLAS does, but where the sanitizers can see it.
extern "C" void zgesdd_(char*, int* m, int* n, NumArray_Complex* a, int*, double* s, void*, int*, void*, int*,
                        void*, int*, double*, int*, int* info, std::size_t) {
    // Reads the last element of one column beyond the matrix: for m = 3 and n = 1 that is a[5],
    // while the matrix ends at a[2]. The caller must allocate that column. The volatile access
    // keeps the read from being optimized away.
    [[maybe_unused]] const volatile double beyond = a[*m * *n + *m - 1].im;
    // A recognizable value, which lets a test confirm that this replacement was called.
    s[0] = 42;
    *info = 0;
}

namespace {

using LinearAlgebra = WithInterpreter;

TEST_F(LinearAlgebra, QrSolveAgreesWithBackslash) {
    const struct {
        const char *matrix, *rhs;
        decltype(QRDecompositionColMaj)* decompose;
        decltype(QRsolveColMaj)* solve;
    } rows[] = {
        {"{1 2} {3 4} {5 7}", "1 0 2", QRDecompositionColMaj, QRsolveColMaj},
        {"{1i 2} {3 4-1i} {5 7}", "{1 2} {0 1i} {2 3}", QRDecompositionColMajC, QRsolveColMajC},
    };
    for (const auto& [matrix, rhs, decompose, solve] : rows) {
        Tcl_Obj *qr = nullptr, *rdiag = nullptr;
        ASSERT_EQ(decompose(interp, text(matrix), &qr, &rdiag), TCL_OK);
        // Besides testing a right-hand side of two rows against a matrix of three, this line takes
        // the references to qr and rdiag. The solve below relies on them.
        EXPECT_EQ(failure(solve(interp, keep(qr), keep(rdiag), text("1 2"))),
                  "matrix row dimensions must agree");
        ASSERT_EQ(solve(interp, qr, rdiag, text(rhs)), TCL_OK);

        // Stores the solution in a variable before the next evaluation replaces the interpreter's
        // result.
        Tcl_SetVar2Ex(interp, "x", nullptr, Tcl_GetObjResult(interp), 0);
        Tcl_SetVar(interp, "a", matrix, 0);
        Tcl_SetVar(interp, "b", rhs, 0);
        // The raw string passes both backslashes to Tcl, which reads them as the single one that
        // names the operator.
        eval(R"(set error [numarray abs [numarray - $x [numarray \\ $a $b]]])");
        // The solution may be a vector or a matrix. Joining it counts its elements, so the
        // comparison can be flattened and reduced to a single truth value.
        EXPECT_EQ(
            printed(eval("numarray all [numarray reshape [numarray < $error 1e-12] [llength [join $x]]]")),
            "1");
    }
}

TEST_F(LinearAlgebra, RealQrRefusesComplexInput) {
    Tcl_Obj *qr = nullptr, *rdiag = nullptr;
    EXPECT_EQ(failure(QRDecompositionColMaj(interp, text("{1 2} {3 4i}"), &qr, &rdiag)),
              "Converting real matrix to double failed");
    ASSERT_EQ(QRDecompositionColMaj(interp, text("{1 2} {3 4}"), &qr, &rdiag), TCL_OK);
    EXPECT_EQ(failure(QRsolveColMaj(interp, keep(qr), keep(rdiag), text("1 2i"))),
              "Converting real RHS to double failed");
}

// The scale factor of 0 is the fourth argument and not allowed, so info becomes -4. LAPACK's usual
// error routine would print a message, and the command at the end must succeed despite the earlier
// complaint.
TEST_F(LinearAlgebra, LapackComplainsSilentlyAndIsNotRemembered) {
    int zero = 0, one = 1, info = 0;
    double from = 0, to = 1, a = 1;
    testing::internal::CaptureStdout();
    dlascl_("G", &zero, &zero, &from, &to, &one, &one, &a, &one, &info, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(info, -4);
    EXPECT_EQ(printed(eval("numarray svd1 2")), "2.0");
}

TEST_F(LinearAlgebra, SvdThatDoesNotConvergeFails) {
    forcedSvdInfo = 1;
    // EXPECT lets the test go on after a mismatch, so the global status below is always reset and
    // cannot reach later tests.
    EXPECT_EQ(failure(Tcl_Eval(interp, "numarray svd {{1 2} {3 4}}")), "DGESDD failed to converge");
    forcedSvdInfo = 0;
}

TEST_F(LinearAlgebra, ComplexMatricesHaveASpareColumn) {
    EXPECT_EQ(printed(eval("numarray svd1 {1i 2 3}")), "42.0");
}

// The dictionary has the outcome of an iteration as its key, so equal iterations leave one entry
// and a deviating one adds another. The first thread's result, computed before the others start,
// is the reference.
TEST_F(LinearAlgebra, InterpretersOnSeveralThreadsDoNotDisturbEachOther) {
    const char* script = R"(
        set a [numarray constfill 0.5 40 40]
        numarray += a [numarray eye 40]
        for {set i 0} {$i < 50} {incr i} {
            catch {numarray eig {{1 NaN} {3 4}}} message
            dict set seen [list $message [numarray svd $a] [numarray fft [numarray sum $a 1]]] {}
        }
        set seen
    )";
    const std::string expected = printed(eval(script));

    // The threads are joined when this vector is destroyed, before the expected text that they
    // refer to.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            // The temporary interpreter is gone at the end of this statement, so Tcl's data for
            // the thread is finalized only after its last use.
            EXPECT_TRUE(printed(Interpreter().eval(script)) == expected);
            Tcl_FinalizeThread();
        });
    }
}

}  // namespace
