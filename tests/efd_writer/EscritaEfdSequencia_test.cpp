// The sequencer: which blocks each file kind and regime gets, in which order, with which
// progress, and the mandatory blocks an EFD Contribuições regime leaves without content. The
// blocks whose writers come later are stood in by a writer of three lines.

#include <gtest/gtest.h>

#include <QList>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDPrincipal.h"

namespace {

const QString kSeqContrib = QStringLiteral("74444444000191");

// x001, one body line and x990, counted in block 9.
class TBlocoSeqTeste : public TBlocoSPEDEscrita {
  public:
    TBlocoSeqTeste(QChar bloco, TConexaoServidor* c) : TBlocoSPEDEscrita(c), bloco_(bloco) {}
    void Processar() override {
        TBlocoSPED::Processar();
        const QString b(bloco_);
        AbrirBloco(QLatin1Char('|') + b + QStringLiteral("001|1|"));
        GravarLinha(QLatin1Char('|') + b + QStringLiteral("100|corpo|"));
        ++NumLinhasProcessadas;
        GravarEncerramento(QLatin1Char('|') + b + QStringLiteral("990|") +
                           QString::number(NumLinhasProcessadas) + QLatin1Char('|'));
        for (const char* r : {"001", "100", "990"})
            IncluirRegistro9900(bloco_ + QLatin1String(r), 1);
    }

  private:
    QChar bloco_;
};

class TSequenciadorTeste : public TBlocoSPEDPrincipal {
  public:
    using TBlocoSPEDPrincipal::TBlocoSPEDPrincipal;
    QList<int> Percentuais;
    void AtualizarPercentualProcessamento(int p) override {
        Percentuais << p;
        TBlocoSPEDPrincipal::AtualizarPercentualProcessamento(p);
    }
};

class EscritaEfdSequencia : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(EscritaEfdTeste::Inventario(kSeqContrib)); }
    void SetUp() override { Entrar(kSeqContrib); }
};

}  // namespace

TEST_F(EscritaEfdSequencia, BlocosPorTipoDeArquivo) {
    const struct {
        const char* nome;
        TTipoProcessamentoSPED tipo;
        TTipoIncidenciaTributaria incidencia;
        TTipoRegimeCumulativo regime;
        QDate inventario;
        bool semMovimento;
        QString blocos;
        QString duasLinhas;
        QList<int> percentuais;
    } casos[] = {
        {"cumulativo caixa",
         tpsPisCofins,
         titCumulativo,
         titRegimeCaixa,
         QDate(),
         false,
         QStringLiteral("0ACDFIMP19"),
         QStringLiteral("ACDIP"),
         {10, 40, 50, 60, 70, 90, 100}},
        {"cumulativo detalhado",
         tpsPisCofins,
         titCumulativo,
         titRegimeCompetenciaDetalhado,
         QDate(),
         false,
         QStringLiteral("0ACDFIMP19"),
         QStringLiteral("DIP"),
         {10, 20, 30, 50, 60, 70, 90, 100}},
        {"ambos",
         tpsPisCofins,
         titAmbos,
         titRegimeCompetenciaDetalhado,
         QDate(),
         false,
         QStringLiteral("0ACDFIMP19"),
         QStringLiteral("IP"),
         {10, 20, 30, 40, 50, 60, 70, 90, 100}},
        {"nao cumulativo",
         tpsPisCofins,
         titNaoCumulativo,
         titRegimeCompetenciaDetalhado,
         QDate(),
         false,
         QStringLiteral("0ACDFIMP19"),
         QStringLiteral("IP"),
         {10, 20, 30, 40, 50, 60, 70, 90, 100}},
        {"icms/ipi",
         tpsIcmsIpi,
         titNaoCumulativo,
         titRegimeCaixa,
         QDate(2023, 12, 31),
         false,
         QStringLiteral("0BCDEGHK19"),
         QStringLiteral("BGK"),
         {5, 20, 40, 50, 60, 70, 70, 80, 90, 100}},
        {"icms/ipi sem movimento",
         tpsIcmsIpi,
         titNaoCumulativo,
         titRegimeCaixa,
         QDate(2023, 12, 31),
         true,
         QStringLiteral("0BCDEGHK19"),
         QStringLiteral("BGHK"),
         {5, 20, 40, 50, 60, 70, 70, 80, 90, 100}},
        {"integracao",
         tpsContimatic,
         titNaoCumulativo,
         titRegimeCaixa,
         QDate(),
         false,
         QStringLiteral("0C19"),
         QString(),
         {20, 40, 60, 90, 100}},
        {"outro tipo",
         tpsLalur,
         titNaoCumulativo,
         titRegimeCaixa,
         QDate(),
         false,
         QString(),
         QString(),
         {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        saida_.Linhas.clear();
        lista9900_.clear();
        TSequenciadorTeste s(c_);
        for (const char b : {'0', 'A', 'C', 'D', 'E', 'F', 'M', '1'})
            s.Fabricas.insert(QLatin1Char(b), [b](TConexaoServidor* c) {
                return std::unique_ptr<TBlocoSPEDEscrita>(new TBlocoSeqTeste(QLatin1Char(b), c));
            });
        s.TipoProcessamentoSPED = caso.tipo;
        s.IndIncidenciaTributaria = caso.incidencia;
        s.IndRegimeCumulativo = caso.regime;
        s.CodContribuinte = kSeqContrib;
        s.CodEstabelecimento = kSeqContrib;
        s.DtaInventario = caso.inventario;
        s.MotivoInventario = QStringLiteral("01");
        s.Versao = QStringLiteral("017");
        s.GerarSPEDSemMovimento = caso.semMovimento;
        int percentual = -1;
        s.PercProcessamento = &percentual;
        Executar(s);
        // The blocks in file order, and those written as their two records alone.
        QString blocos;
        QHash<QChar, int> linhas;
        for (const QString& l : std::as_const(saida_.Linhas)) {
            const QChar b = l.at(1);
            if (blocos.isEmpty() || blocos.back() != b)
                blocos += b;
            ++linhas[b];
        }
        QString duas;
        for (const QChar b : std::as_const(blocos))
            if (linhas.value(b) == 2)
                duas += b;
        EXPECT_EQ(blocos, caso.blocos);
        EXPECT_EQ(duas, caso.duasLinhas);
        EXPECT_EQ(s.Percentuais, caso.percentuais);
        if (caso.percentuais.isEmpty()) {
            EXPECT_EQ(percentual, -1);
            continue;
        }
        EXPECT_EQ(percentual, 100);
        EXPECT_EQ(saida_.Linhas.last(), QStringLiteral("|9999|%1|").arg(saida_.Linhas.size()));
        // A block without content says so.
        for (const QChar b : std::as_const(duas))
            EXPECT_TRUE(saida_.Linhas.contains(QLatin1Char('|') + b + QStringLiteral("001|1|")))
                << b.toLatin1();
    }
}
