// The session's just-in-time compilation is off while a TSemJit lives and comes back as the
// session had it, whichever it was, when the object goes (an error on its way out included) or
// when Restaurar is called.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ConexaoServidorTeste.h"
#include "U_SemJit.h"

namespace {

template <class Contexto>
class SemJit : public ::testing::Test {
  protected:
    void SetUp() override { c = Contexto::Criar(); }

    QString Jit() {
        return QString::fromUtf8(
            c->LerBytes(QStringLiteral("select convert_to(current_setting('jit'), 'UTF8')"))
                .value_or(QByteArray()));
    }

    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosSemJit = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(SemJit, ContextosSemJit, TNomeContexto);

TYPED_TEST(SemJit, OffWhileAliveAndTheSessionsSettingBack) {
    for (const QString& anterior : {QStringLiteral("on"), QStringLiteral("off")}) {
        SCOPED_TRACE(anterior.toStdString());
        this->c->ExecutarSQL(QStringLiteral("set jit = %1").arg(anterior));
        {
            TSemJit semJit(this->c.get());
            EXPECT_EQ(this->Jit(), QStringLiteral("off"));
        }
        EXPECT_EQ(this->Jit(), anterior);
        // Put back at once by Restaurar, and not again when the object goes.
        {
            TSemJit semJit(this->c.get());
            semJit.Restaurar();
            EXPECT_EQ(this->Jit(), anterior);
            this->c->ExecutarSQL(QStringLiteral("set jit = off"));
        }
        EXPECT_EQ(this->Jit(), QStringLiteral("off"));
        // An error on its way out.
        this->c->ExecutarSQL(QStringLiteral("set jit = %1").arg(anterior));
        EXPECT_THROW(
            {
                TSemJit semJit(this->c.get());
                throw std::runtime_error("falha");
            },
            std::runtime_error);
        EXPECT_EQ(this->Jit(), anterior);
    }
}

}  // namespace
