// An NCM whose IPI rate is empty ("NT", not taxed) keeps it empty when the row is edited in its
// window: not taxed never turns into a rate of 0 %.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "TesteTabelas.h"
#include "U_CadTIPI.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"

namespace {

const QString kEsquema = QStringLiteral("teste_vazio_ncm");

// The window fixture, driven by hand: the suite is shared with other tables' cases.
class JanelaNcm : public TesteJanelaTabela {
  public:
    void Preparar() {
        QFile ddl(QStringLiteral(LEDRAVON_SOURCE_DIR "/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()) +
                             QStringLiteral("; insert into tab_ftipi select * from "
                                            "public.tab_ftipi where cod_fncm = '01012100'"));
        SetUp();
        Conexao().SetEsquemaPrioritario(kEsquema);
        Conexao().FecharConexao();
        Conexao().AbrirConexao();
    }
    void Encerrar() { TearDown(); }
    void TestBody() override {}
    using TesteJanelaTabela::Abrir;
    using TesteJanelaTabela::Conexao;
};

TEST(VazioNaoZero, NcmNotTaxedKeepsItsEmptyRate) {
    JanelaNcm j;
    j.Preparar();
    auto aliquota = [&] {
        const QStringList v = TesteTabelas::Coluna(
            j.Conexao(),
            QStringLiteral("select coalesce(alq_ipi::text, 'vazia') || '|' || des_ncm as v from "
                           "tab_ftipi where cod_fncm = '01012100' and cod_ftipi = 0"),
            QStringLiteral("V"));
        return v.join(QLatin1Char(','));
    };
    ASSERT_TRUE(aliquota().startsWith(QStringLiteral("vazia|"))) << aliquota().toStdString();

    struct Caso {
        const char* nome;
        const char* descricao;
        const char* ipi;  // typed into the emptied rate field, or nullptr to leave it alone
        const char* esperado;
    };
    const Caso casos[] = {
        {"description edited", " X", nullptr, "vazia|"},
        {"rate typed", " Y", "5", "5.0000|"},
        {"rate erased", " Z", "", "vazia|"},
    };
    TF_CadTIPI* f = j.Abrir<TF_CadTIPI>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FNCM"), QStringLiteral("01012100")));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        f->M_Descricao->setFocus();
        QTest::keyClick(f->M_Descricao, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f->M_Descricao, QString::fromUtf8(c.descricao));
        if (c.ipi != nullptr) {
            f->E_IPI->setFocus();
            f->E_IPI->selectAll();
            QTest::keyClick(f->E_IPI, Qt::Key_Backspace);
            QTest::keyClicks(f->E_IPI, QString::fromUtf8(c.ipi));
        }
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser);
        const QString v = aliquota();
        EXPECT_TRUE(v.startsWith(QString::fromUtf8(c.esperado))) << v.toStdString();
        EXPECT_TRUE(v.endsWith(QString::fromUtf8(c.descricao))) << v.toStdString();
    }
    j.Encerrar();
}

}  // namespace
