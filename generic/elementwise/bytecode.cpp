// The executor of register programs over double arrays.
//
// A program means: for each element, load the operands into r1, r2, ..., run the instructions, store r0.
// It is run one instruction at a time over a block of elements, which gives the same result unless the
// program carries a value from one element to the next.
#include <bitset>
#include <climits>

#include "array/arguments.h"
#include "array/copy.h"
#include "elementwise/operators.h"

using namespace zelkar;

namespace {

enum BCOpcode : unsigned char { BCOpAdd = 1, BCOpSub, BCOpMul, BCOpDiv, BCOpNeg, BCOpPow };

struct BCInstruction {
    BCOpcode opcode;
    unsigned char target, first, second;
};

using Program = Vector<BCInstruction>;

constexpr std::size_t maxRegisters = 256;
constexpr int cacheLine = 64;

std::optional<Program> decode(Tcl_Interp* interp, std::span<const unsigned char> bytes) {
    Program program;
    for (; !bytes.empty(); bytes = bytes.subspan(sizeof(BCInstruction))) {
        const BCOpcode opcode{bytes[0]};
        if (opcode < BCOpAdd || opcode > BCOpPow) {
            return refuse(interp, "Error in bytecode, unknown instruction");
        }
        // Negation has one source; naming it twice keeps its spare byte from counting as a register.
        program.push_back({opcode, bytes[1], bytes[2], opcode == BCOpNeg ? bytes[2] : bytes[3]});
    }
    return program;
}

// Whether some register is read before this element has given it a value.
bool carriesValues(const Program& program, std::size_t operandCount) {
    std::bitset<maxRegisters> written;
    for (std::size_t r = 1; r <= operandCount; ++r) written[r] = true;
    for (const BCInstruction& instruction : program) {
        if (!written[instruction.first] || !written[instruction.second]) return true;
        written[instruction.target] = true;
    }
    return false;
}

std::size_t countRegisters(const Program& program, std::size_t operandCount) {
    std::size_t highest = operandCount;
    for (const auto& [opcode, target, first, second] : program) {
        highest = std::max<std::size_t>(highest, std::max({target, first, second}));
    }
    return highest + 1;
}

// Starts fetching a later block of a dense line, so that memory isn't idle while the instructions run.
void prefetch(Line<double> line, int blockLength) {
    const int end = std::min(3 * blockLength, line.length);
    for (int i = 2 * blockLength; i < end; i += cacheLine / sizeof(double)) {
        __builtin_prefetch(line.first + i);
    }
}

// Hands out the elements of an operand in row-major order, a block at a time.
class OperandReader {
public:
    explicit OperandReader(Array operand)
        : origin_(operand.first<double>()), walk_({operand.layout()}), rest_(walk_.row(0, origin_)) {
        if (operand.isScalar()) rest_ = {origin_, 0, INT_MAX};
    }

    // The next elements: in place if they lie together, else gathered into `block`.
    double* read(Line<double> block) {
        if (rest_.stride == 1 && rest_.length >= block.length) {
            prefetch(rest_, block.length);
            return take(block.length).first;
        }
        for (int filled = 0; filled < block.length;) {
            const Line<double> piece = take(std::min(rest_.length, block.length - filled));
            copyLine(piece, block.from(filled));
            filled += piece.length;
        }
        return block.first;
    }

private:
    Line<double> take(int count) {
        const Line<double> piece{rest_.first, rest_.stride, count};
        if (count < rest_.length) {
            rest_ = rest_.from(count);
        } else {
            walk_.advance();
            rest_ = walk_.row(0, origin_);
        }
        return piece;
    }

    double* origin_;
    RowWalk<1> walk_;
    Line<double> rest_;  // of the current row
};

void execute(BCOpcode opcode, double* target, const double* first, const double* second, int count) {
    const auto apply = [=](auto op) {
        for (int i = 0; i < count; ++i) target[i] = op(first[i], second[i]);
    };
    switch (opcode) {
        case BCOpAdd: return apply(Plus{});
        case BCOpSub: return apply(Minus{});
        case BCOpMul: return apply(Times{});
        case BCOpDiv: return apply(Rdivide{});
        case BCOpNeg: return apply([](double a, double) { return negate(a); });
        case BCOpPow: return apply(Power{});
    }
}

class Executor {
public:
    // No byte can name the operands after the 255th.
    Executor(const Program& program, std::span<const Array> operands)
        : program_(program),
          readers_(operands.begin(), operands.begin() + std::min(operands.size(), maxRegisters - 1)),
          registers_(countRegisters(program, readers_.size())),
          storage_(registers_.size() * maxBlockLength, 0.0) {
        for (std::size_t r = 0; r < registers_.size(); ++r) registers_[r] = blockOf(r);
    }

    void run(Line<double> results) {
        const int blockLength = carriesValues(program_, readers_.size()) ? 1 : maxBlockLength;
        for (int done = 0; done < results.length; done += blockLength) {
            prefetch(results.from(done), blockLength);
            runBlock(&results[done], std::min(blockLength, results.length - done));
        }
    }

private:
    static constexpr int maxBlockLength = 128;

    double* blockOf(std::size_t r) { return &storage_[r * maxBlockLength]; }

    void runBlock(double* results, int count) {
        for (std::size_t r = 1; r <= readers_.size(); ++r) {
            registers_[r] = readers_[r - 1].read({blockOf(r), 1, count});
        }
        for (const auto& [opcode, target, first, second] : program_) {
            double* written = target == 0 ? results : blockOf(target);
            execute(opcode, written, registers_[first], registers_[second], count);
            registers_[target] = written;
        }
        if (registers_[0] != results) std::fill_n(results, count, 0.0);  // No instruction writes r0.
    }

    const Program& program_;
    Vector<OperandReader> readers_;
    Vector<const double*> registers_;  // where each is now: in its own block, in an operand or in the result
    Vector<double> storage_;
};

// Reads the operands, and gives the one whose shape the result takes.
std::optional<Array> readCompatible(Tcl_Interp* interp, std::span<Tcl_Obj* const> words,
                                    Vector<Array>& operands) {
    std::optional<Array> model;
    for (Tcl_Obj* word : words) {
        const auto operand = readArray(interp, word);
        if (!operand) return std::nullopt;
        operands.push_back(*operand);

        if (!model || model->isScalar()) {
            model = operand;
        } else if (!operand->isScalar()) {
            if (!operand->isCompatibleWith(*model)) return refuse(interp, "Incompatible operands");
            if (operand->rank() > model->rank()) model = operand;
        }
    }
    return model;
}

}  // namespace

int NumArrayBCExecuteCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 4) return usage(interp, objv, "bytecode reduction numarray ?numarray ...?");
    const Vector<unsigned char> bytes = readBytes(objv[1]);
    if (bytes.empty()) return fail(interp, "NOP bytecode");
    const auto reduction = readList(interp, objv[2]);
    if (!reduction) return TCL_ERROR;
    if (reduction->size() != 0) return fail(interp, "Reduction not implemented");

    Vector<Array> operands;
    const auto model = readCompatible(interp, {objv + 3, objv + objc}, operands);
    if (!model) return TCL_ERROR;
    if (!std::ranges::all_of(operands, &Array::holds<double>)) {
        return fail(interp, "Only doubles are implemented");
    }
    if (bytes.size() % sizeof(BCInstruction) != 0) return fail(interp, "Error in bytecode, length % 4 != 0");

    auto result = newArray(interp, NUMARRAY_DOUBLE, model->shape());
    if (result && !model->empty()) {
        const auto program = decode(interp, bytes);
        if (!program) return TCL_ERROR;
        Executor executor(*program, operands);
        withWidestVectors([&](auto) { executor.run({result->first<double>(), 1, model->size()}); });
    }
    return succeed(interp, std::move(result));
}
