// Calling LAPACK's drivers, and turning its reports of invalid arguments into messages.
#include "linalg/lapack.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "array/copy.h"
#include "host/memory.h"

using namespace zelkar;

// Fortran takes everything by address, and then the length of each string.
extern "C" {
using Int = LapackInt*;
using Option = const char*;
using Length = std::size_t;

void dgelsy_(Int m, Int n, Int nrhs, double* a, Int lda, double* b, Int ldb, Int jpvt, double* rcond,
             Int rank, double* work, Int lwork, Int info);
void zgelsy_(Int m, Int n, Int nrhs, Complex* a, Int lda, Complex* b, Int ldb, Int jpvt, double* rcond,
             Int rank, Complex* work, Int lwork, double* rwork, Int info);
void dgesdd_(Option jobz, Int m, Int n, double* a, Int lda, double* s, double* u, Int ldu, double* vt,
             Int ldvt, double* work, Int lwork, Int iwork, Int info, Length);
void zgesdd_(Option jobz, Int m, Int n, Complex* a, Int lda, double* s, Complex* u, Int ldu, Complex* vt,
             Int ldvt, Complex* work, Int lwork, double* rwork, Int iwork, Int info, Length);
void dgeev_(Option jobvl, Option jobvr, Int n, double* a, Int lda, double* wr, double* wi, double* vl,
            Int ldvl, double* vr, Int ldvr, double* work, Int lwork, Int info, Length, Length);
void zgeev_(Option jobvl, Option jobvr, Int n, Complex* a, Int lda, Complex* w, Complex* vl, Int ldvl,
            Complex* vr, Int ldvr, Complex* work, Int lwork, double* rwork, Int info, Length, Length);
void dgees_(Option jobvs, Option sort, void* select, Int n, double* a, Int lda, Int sdim, double* wr,
            double* wi, double* vs, Int ldvs, double* work, Int lwork, Int bwork, Int info, Length, Length);
void zgees_(Option jobvs, Option sort, void* select, Int n, Complex* a, Int lda, Int sdim, Complex* w,
            Complex* vs, Int ldvs, Complex* work, Int lwork, double* rwork, Int bwork, Int info, Length,
            Length);
}

namespace {

// The first complaint that LAPACK has made on this thread during the current call.
struct Complaint {
    char routine[32];
    LapackInt position;
};
thread_local std::optional<Complaint> complaint;

// The serial build of OpenBLAS hands out its scratch buffers without a lock, so calls from interpreters on
// two threads would spoil each other's results.
std::mutex oneCallAtATime;

// OpenBLAS 0.3.21 reads one element past the end of a complex vector. When the vector is a row of a matrix,
// that is up to a column past the end of the matrix, so this many spare elements must follow.
template <class T>
std::int64_t overread(int columnLength) {
    return Real<T> ? 0 : std::int64_t{columnLength} + 1;
}

// Uninitialised scratch memory, under the same limit as an array.
template <class T>
class Workspace {
public:
    Workspace(Tcl_Interp* interp, std::int64_t count) {
        if (checkedLength(interp, count * std::int64_t{sizeof(T)})) data_.reset(allocate<T>(count));
    }

    explicit operator bool() const { return data_ != nullptr; }
    T* get() const { return data_.get(); }

private:
    std::unique_ptr<T, decltype([](T* data) { release(data); })> data_;
};

bool isFinite(double x) { return std::isfinite(x); }
bool isFinite(Complex z) { return std::isfinite(std::hypot(z.re, z.im)); }

template <class T>
class Driver {
public:
    // `family` is the name without the letter for the type.
    Driver(Tcl_Interp* interp, const char* family, Matrix<T> a) : interp_(interp), family_(family), a_(a) {}

    LapackCallStatus reject(LapackInt position) const {
        char name[8];
        std::snprintf(name, sizeof name, "%c%-5s", letter, family_);
        return zelkar_xerbla(interp_, name, &position);
    }

    // Checks the matrix at `position`, and its leading dimension after it. Our error routine can't be relied
    // on for that: it is not bound if another library has loaded LAPACK first. And on an infinity or a NaN
    // the drivers give nonsense or loop for ever.
    LapackCallStatus checkMatrix(LapackInt position) const {
        if (a_.rows == 0) return reject(position + 1);
        const bool finite =
            std::all_of(a_.first, a_.first + a_.rows * a_.columns, [](T x) { return isFinite(x); });
        return finite ? TCL_OK : reject(position);
    }

    // Runs call(work, lwork, info) once to ask for the best size of the workspace, and then in earnest.
    // `noConvergence` is a format for the letter, the family and INFO.
    template <class Call>
    LapackCallStatus run(std::int64_t minimumWork, const char* noConvergence, Call call) const {
        const std::lock_guard lock(oneCallAtATime);
        complaint.reset();
        T answer{};
        LapackInt size = -1, info = 0;
        call(&answer, &size, &info);

        const double best = widen<Complex>(answer).re;
        const std::int64_t spare = overread<T>(std::max(a_.rows, a_.columns));
        const bool useBest = best > double(minimumWork) && (best + double(spare)) * sizeof(T) <= INT_MAX;
        const std::int64_t count = useBest ? std::int64_t(best) : minimumWork;
        const Workspace<T> work(interp_, count + spare);
        if (!work) return TCL_ERROR;
        size = static_cast<LapackInt>(count);
        call(work.get(), &size, &info);

        if (complaint) return zelkar_xerbla(interp_, complaint->routine, &complaint->position);
        if (info < 0) return reject(-info);
        return info == 0 ? TCL_OK : fail(interp_, noConvergence, letter, family_, info);
    }

private:
    static constexpr char letter = Real<T> ? 'D' : 'Z';

    Tcl_Interp* interp_;
    const char* family_;
    Matrix<T> a_;
};

constexpr const char* notConverged = "%c%s failed to converge";
constexpr const char* notConvergedAt = "%c%s failed to converge at eigenvector %d ";

}  // namespace

int zelkar_xerbla(Tcl_Interp* interp, const char* routine, const int* position) {
    return fail(interp, "%s: parameter number %d is invalid", routine, *position);
}

void xerbla_(const char* routine, const int* position, std::size_t length) {
    if (complaint) return;
    complaint = Complaint{{}, *position};
    std::snprintf(complaint->routine, sizeof complaint->routine, "%-6.*s", static_cast<int>(length), routine);
}

template <class T>
std::optional<OwnedArray> Lapack<T>::newMatrix(Tcl_Interp* interp, int rows, int columns) {
    Descriptor info = describe(interp, typeCode<T>, std::array{rows, columns}, Order::columnMajor);
    if (!info) return std::nullopt;
    const auto size = checkedLength(interp, info->bufsize + overread<T>(rows) * std::int64_t{sizeof(T)});
    if (!size) return std::nullopt;
    return OwnedArray(std::move(info), share(NumArrayNewSharedBuffer(*size)));
}

template <class T>
std::optional<OwnedArray> Lapack<T>::copyMatrix(Tcl_Interp* interp, Array source) {
    auto copy = newMatrix(interp, source.length(0), columnCount(source));
    if (copy) copyElements(source, *copy);
    return copy;
}

template <class T>
LapackCallStatus Lapack<T>::gelsy(Tcl_Interp* interp, Matrix<T> a, Matrix<T> x, LapackInt& rank) {
    const Driver<T> driver(interp, "GELSY", a);
    if (driver.checkMatrix(4) != TCL_OK) return TCL_ERROR;
    rank = a.columns;
    // The driver would do nothing, and call that rank 0.
    if (a.columns == 0 || x.columns == 0) return TCL_OK;

    const std::int64_t n = a.columns, mn = std::min(a.rows, a.columns);
    const Workspace<double> realWork(interp, Real<T> ? 0 : 2 * n);
    if (!realWork) return TCL_ERROR;
    Vector<LapackInt> pivots(n, 0);
    double threshold = 0x1p-51;

    const std::int64_t minimumWork = mn + std::max(3 * n + 1, mn + x.columns);
    return driver.run(minimumWork, notConverged, [&](T* work, Int size, Int info) {
        if constexpr (Real<T>) {
            dgelsy_(&a.rows, &a.columns, &x.columns, a.first, &a.rows, x.first, &x.rows, pivots.data(),
                    &threshold, &rank, work, size, info);
        } else {
            zgelsy_(&a.rows, &a.columns, &x.columns, a.first, &a.rows, x.first, &x.rows, pivots.data(),
                    &threshold, &rank, work, size, realWork.get(), info);
        }
    });
}

template <class T>
LapackCallStatus Lapack<T>::gesdd(Tcl_Interp* interp, Matrix<T> a, double* values, T* u, T* vt) {
    const Driver<T> driver(interp, "GESDD", a);
    if (driver.checkMatrix(4) != TCL_OK) return TCL_ERROR;
    if (a.columns == 0) return driver.reject(10);

    const std::int64_t mn = std::min(a.rows, a.columns), mx = std::max(a.rows, a.columns);
    const std::int64_t realCount = u ? mn * std::max(5 * mn + 7, 2 * mx + 2 * mn + 1) : 7 * mn;
    const Workspace<double> realWork(interp, Real<T> ? 0 : realCount);
    if (!realWork) return TCL_ERROR;
    Vector<LapackInt> intWork(8 * mn);
    const char* job = u ? "A" : "N";

    const std::int64_t minimumWork = Real<T> ? (u ? 4 * mn * mn + 7 * mn + mx : 3 * mn + std::max(mx, 7 * mn))
                                             : (u ? mn * mn : 0) + 2 * mn + mx;
    return driver.run(minimumWork, notConverged, [&](T* work, Int size, Int info) {
        if constexpr (Real<T>) {
            dgesdd_(job, &a.rows, &a.columns, a.first, &a.rows, values, u, &a.rows, vt, &a.columns, work,
                    size, intWork.data(), info, 1);
        } else {
            zgesdd_(job, &a.rows, &a.columns, a.first, &a.rows, values, u, &a.rows, vt, &a.columns, work,
                    size, realWork.get(), intWork.data(), info, 1);
        }
    });
}

template <class T>
LapackCallStatus Lapack<T>::geev(Tcl_Interp* interp, Matrix<T> a, Complex* values, T* vectors) {
    const Driver<T> driver(interp, "GEEV", a);
    if (driver.checkMatrix(4) != TCL_OK) return TCL_ERROR;

    LapackInt n = a.rows;
    Vector<double> reals(2 * n);
    const char* job = vectors ? "V" : "N";
    return driver.run(4 * n, notConvergedAt, [&](T* work, Int size, Int info) {
        if constexpr (Real<T>) {
            dgeev_("N", job, &n, a.first, &n, &reals[0], &reals[n], nullptr, &n, vectors, &n, work, size,
                   info, 1, 1);
            for (int j = 0; j < n; ++j) values[j] = {reals[j], reals[n + j]};
        } else {
            zgeev_("N", job, &n, a.first, &n, values, nullptr, &n, vectors, &n, work, size, reals.data(),
                   info, 1, 1);
        }
    });
}

template <class T>
LapackCallStatus Lapack<T>::gees(Tcl_Interp* interp, Matrix<T> a, T* vectors) {
    const Driver<T> driver(interp, "GEES", a);
    if (driver.checkMatrix(5) != TCL_OK) return TCL_ERROR;

    LapackInt n = a.rows, selected = 0;
    Vector<T> values(n);
    Vector<double> reals(n);
    return driver.run(3 * n, notConvergedAt, [&](T* work, Int size, Int info) {
        if constexpr (Real<T>) {
            dgees_("V", "N", nullptr, &n, a.first, &n, &selected, values.data(), reals.data(), vectors, &n,
                   work, size, nullptr, info, 1, 1);
        } else {
            zgees_("V", "N", nullptr, &n, a.first, &n, &selected, values.data(), vectors, &n, work, size,
                   reals.data(), nullptr, info, 1, 1);
        }
    });
}

template struct zelkar::Lapack<double>;
template struct zelkar::Lapack<Complex>;
