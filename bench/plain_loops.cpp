// The peers for cases whose results must be those of a plain loop.
#include <cmath>

extern "C" {

double plainSum(const double* x, int n) {
    double sum = x[0];
    for (int i = 1; i < n; ++i) sum += x[i];
    return sum;
}

void plainExp(const double* x, double* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = std::exp(x[i]);
}

void plainSin(const double* x, double* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = std::sin(x[i]);
}
}
