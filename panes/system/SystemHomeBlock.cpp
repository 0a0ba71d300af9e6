/*
 * Fills a home block with two bars that start from the system model's present values and then
 * follow its change signals, each bar on its own.
 */
#include "panes/system/SystemHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/system/SystemModel.h"
#include "Zorbel/views/MiniBar.h"

#include <QBoxLayout>

namespace SystemHomeBlock {

using namespace HomeBlockParts;

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.wholeBlock(8);
    SystemModel& system = frame.services().system();
    auto* cpu = new MiniBar(notchText("CPU"), system.cpu(), block);
    cpu->setObjectName(QStringLiteral("cpu"));
    auto* memory = new MiniBar(notchText("Memory"), system.memoryFraction(), block);
    memory->setObjectName(QStringLiteral("memory"));
    stack->addWidget(cpu);
    stack->addWidget(memory);
    // The block is the context object of both connections, so they end with it and the captured
    // bar pointers are not used afterwards. The model is captured by reference and is not owned
    // here.
    QObject::connect(&system, &SystemModel::cpuChanged, block,
                     [&system, cpu] { cpu->setValue(system.cpu()); });
    // The total is read together with what is in use, so its change comes with that one.
    QObject::connect(&system, &SystemModel::memoryUsedChanged, block,
                     [&system, memory] { memory->setValue(system.memoryFraction()); });
}

} // namespace SystemHomeBlock
