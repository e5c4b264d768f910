// The coupon-printer and utility-bill trees of block C: the children each profile gives, a
// reduction without sales, the totalizer without a number, the printer number's width, the
// bills of a third party and of the taxpayer, and a cumulative EFD Contribuições file.

#include <gtest/gtest.h>

#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDC000.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoCEcf.h"

namespace {

const QString kCeContrib = QStringLiteral("72111111000191");
const QString kCeFilial = QStringLiteral("72111111000272");

class EscritaEfdBlocoCEcf : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(kCeContrib, kCeFilial) +
                                  EscritaEfdTeste::Ecf(kCeContrib));
    }

    void SetUp() override { Entrar(kCeContrib); }

    // The lines of records C395 to C890 of the block.
    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& perfil, bool ecf = true,
                      TTipoIncidenciaTributaria incidencia = titNaoCumulativo) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDC000 c(c_);
        c.TipoProcessamentoSPED = tipo;
        c.CodContribuinte = kCeContrib;
        c.CodEstabelecimento = tipo == tpsPisCofins ? QString() : kCeContrib;
        c.DataInicial = QDate(2024, 3, 1);
        c.DataFinal = QDate(2024, 3, 31);
        c.Versao = QStringLiteral("017");
        c.Perfil = perfil;
        c.GeraECF = ecf;
        c.IndIncidenciaTributaria = incidencia;
        c.IndRegimeCumulativo = titRegimeCompetencia;
        c.IndTipoContribuicaoApurada = tcaAlqBasica;
        TClientDataSet estab;
        c.cdsEstabelecimento = &estab;
        Executar(c);
        QStringList linhas;
        for (const QString& l : saida_.Linhas)
            if (l.startsWith(QLatin1String("|C39")) || l.startsWith(QLatin1String("|C4")) ||
                l.startsWith(QLatin1String("|C5")) || l.startsWith(QLatin1String("|C8")))
                linhas << l;
        return linhas;
    }

    static QString Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' '));
    }
};

}  // namespace

TEST_F(EscritaEfdBlocoCEcf, ArvoresPorPerfil) {
    const struct {
        const char* perfil;
        const char* registros;
    } casos[] = {
        // C460 on the first letter "A"; C425 only for a profile of exactly "B".
        {"A", "C400 C405 C410 C420 C420 C460 C470 C460 C470 C490 C490 C400 C405 C500 C590 C500"},
        {"B", "C400 C405 C410 C420 C425 C420 C425 C490 C490 C400 C405 C500 C590 C500"},
        {"BX", "C400 C405 C410 C420 C420 C490 C490 C400 C405 C500 C590 C500"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.perfil);
        const QStringList linhas = Gerar(tpsIcmsIpi, QString::fromLatin1(caso.perfil));
        EXPECT_EQ(Registros(linhas).toStdString(), caso.registros) << Texto(linhas);
        // The printer number at its width; the untaxed totalizer has no number nor
        // description.
        EXPECT_TRUE(
            linhas.filter(QStringLiteral("|C400|")).last().endsWith(QStringLiteral("|007|")))
            << Texto(linhas);
        for (const QString& l : linhas.filter(QStringLiteral("|C420|"))) {
            if (l.section(QLatin1Char('|'), 4, 4).isEmpty()) {
                EXPECT_TRUE(l.section(QLatin1Char('|'), 5, 5).isEmpty()) << l.toStdString();
            }
        }
    }
}

TEST_F(EscritaEfdBlocoCEcf, ContribuicoesCumulativoSemEcfNemContas) {
    // Whatever GeraECF says, a cumulative taxpayer's file has no C400, C500 or C860: only the
    // consumer sales acquired.
    for (const bool ecf : {true, false}) {
        EXPECT_EQ(Registros(Gerar(tpsPisCofins, QString(), ecf, titCumulativo)).toStdString(),
                  "C395 C396");
    }
    // Non-cumulative: the printer tree of EFD Contribuições and the bills with their PIS and
    // COFINS, never a C590.
    const QString regs = Registros(Gerar(tpsPisCofins, QString(), true));
    EXPECT_TRUE(regs.startsWith(QStringLiteral("C395 C396 C400 C405 C481"))) << regs.toStdString();
    EXPECT_TRUE(regs.contains(QStringLiteral("C860 C870"))) << regs.toStdString();
    EXPECT_FALSE(regs.contains(QStringLiteral("C590"))) << regs.toStdString();
    EXPECT_TRUE(regs.contains(QStringLiteral("C500 C501 C505"))) << regs.toStdString();
}

TEST(EscritaEfdLayoutCEcf, CodigoDeInformacaoZerado) {
    const struct {
        TTipoProcessamentoSPED tipo;
        const char* codInf;
        const char* esperado;
    } casos[] = {
        {tpsIcmsIpi, "000000", ""},
        {tpsIcmsIpi, "0", "0"},
        {tpsPisCofins, "000000", ""},
        {tpsPisCofins, "000123", "000123"},
    };
    for (const auto& caso : casos) {
        auto lout = TLayoutBase::Criar<TLayOutSPEDC500>(caso.tipo, QStringLiteral("2"));
        TClientDataSet* ds = lout->DataSetLayOut();
        ds->Append();
        ds->FieldByName(QStringLiteral("COD_INF"))->SetAsString(QString::fromLatin1(caso.codInf));
        ds->Post();
        const int campo = caso.tipo == tpsIcmsIpi ? 23 : 12;
        EXPECT_EQ(lout->Exportarlinha(ds).section(QLatin1Char('|'), campo, campo).toStdString(),
                  caso.esperado)
            << caso.codInf;
    }
    // The ICMS/IPI item has 11 written fields, the fiscal-integration item 25.
    auto ii = TLayoutBase::Criar<TLayOutSPEDC470>(tpsIcmsIpi, QStringLiteral("2"));
    auto fi = TLayoutBase::Criar<TLayOutSPEDC470>(tpsContimatic, QStringLiteral("2"));
    EXPECT_EQ(ii->DataSetDefinicoes()->RecordCount(), 12);
    EXPECT_EQ(fi->DataSetDefinicoes()->RecordCount(), 25);
}
