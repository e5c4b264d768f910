// Every printed summary counts a document by its situation as the ledgers do: regular (00) and
// complementary (06) documents count, cancelled (02), cancelled late (03) and denied (04) ones
// nowhere. Each report is laid out as printing lays it out and its page texts compared: with the
// document in a situation that counts, the page equals the page with the document regular; in
// one that does not, the page with the document moved out of the month. The month's exit totals
// are also checked against the figures computed by hand.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>

#include "TesteJanelaEsquema.h"
#include "TesteResumoDIFAL.h"
#include "TesteResumoImpostos.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ImpressaoLivros.h"
#include "U_LookupComboVorstal.h"
#include "U_ViewResumoDIFAL.h"
#include "U_ViewResumosFiscais.h"

namespace {

const QString kEsquemaResumos = QStringLiteral("teste_relatorios_situacao");
const QString kEsquemaDifal = QStringLiteral("teste_relatorios_situacao_difal");

// The situations and whether a document in each counts.
const struct {
    const char* Situacao;
    bool Conta;
} kSituacoes[] = {{"00", true}, {"02", false}, {"03", false}, {"04", false}, {"06", true}};

// The page texts without the print's date and time.
QString SemHora(const QString& Texto) {
    QString t = Texto;
    t.replace(QRegularExpression(QStringLiteral("\\d{2}:\\d{2}(:\\d{2})?")), QStringLiteral("hh"));
    return t;
}

// What follows a caption on the page, up to the next n texts.
QString Apos(const QString& Pagina, const QString& Rotulo, int Textos = 12) {
    const int i = Pagina.indexOf(Rotulo);
    if (i < 0)
        return QString();
    return Pagina.mid(i).section(QLatin1Char('\n'), 0, Textos);
}

class RelatoriosPorSituacao : public TesteJanelaEsquema {
  protected:
    static void SetUpTestSuite() {
        TesteResumoImpostos::ConexaoRes(kEsquemaResumos);
        TesteResumoDIFAL::Conexao(kEsquemaDifal);
    }
    void Executar(const QString& Sql) {
        BancoEsquemaTeste::Executar(*DM_Dados->ConexaoServidor(), Sql);
    }
    // The exit number Numero in the situation given, or moved to April.
    void Situacao(const QString& Numero, const QString& Situacao, bool Abril = false) {
        Executar(QStringLiteral("update tab_fdocto_fiscal set cod_fsituacao = '%1', "
                                "dta_docto_fiscal = date '%2', dta_ent_sai_exec_serv = date '%2' "
                                "where num_docto_fiscal = %3")
                     .arg(Situacao,
                          Abril ? QStringLiteral("2024-04-11") : QStringLiteral("2024-03-11"),
                          Numero));
    }

    // The eighteen tax summaries and the IPI book of March, as printed, in the summaries'
    // order, the IPI book last.
    QStringList PaginasResumos(TF_ViewResumosFiscais* j) {
        QStringList paginas;
        for (int codigo = 1; codigo <= 18; ++codigo) {
            preparados_.clear();
            j->CarregarResumo(codigo);
            j->BB_ImprimirClick();
            paginas << (preparados_.size() == 1 ? SemHora(Texto(preparados_[0])) : QString());
        }
        TClientDataSet apuracao;
        for (const char* c :
             {"VLR_DEB_IPI", "VLR_OD_IPI", "VLR_TOT_DEB_IPI", "VLR_CRED_IPI", "VLR_OC_IPI",
              "VLR_TOT_CRED_IPI", "VLR_SD_ANT_IPI", "VLR_SD_IPI", "VLR_SC_IPI"})
            apuracao.FieldDefs().Add(QLatin1String(c), ftFloat);
        apuracao.CreateDataSet();
        QString livro;
        ImprimirLivroApuracaoIPI(
            j, QStringLiteral("03"), QStringLiteral("2024"), TesteResumoImpostos::kEstabRes,
            &apuracao, DM_Dados->ConexaoServidor(),
            [&livro](const TRelatorioPreparado& r, const QString&) { livro = SemHora(Texto(r)); });
        paginas << livro;
        return paginas;
    }

    // The DIFAL summary's five prints of March over Minas Gerais.
    QStringList PaginasDifal(TF_ViewResumoDIFAL* j) {
        QStringList paginas;
        j->BB_Pesquisar->click();
        for (QRadioButton* modo :
             {j->rbtDetalhado, j->rbtAnalitico, j->rbtSoDetalhes, j->rbtProduto, j->rbtSintetico}) {
            TClientDataSet* s = j->CDS_Sintetico;
            for (s->First(); !s->Eof(); s->Next())
                if (s->FieldByName(QStringLiteral("cod_fuf"))->AsString() == QLatin1String("MG"))
                    break;
            preparados_.clear();
            modo->setChecked(true);
            j->BB_Imprimir->click();
            paginas << (preparados_.size() == 1 ? SemHora(Texto(preparados_[0])) : QString());
        }
        return paginas;
    }

    // For each situation, the pages equal those of the document regular when it counts, those
    // of the document out of the month when it does not.
    template <class F>
    void PorSituacao(const QString& Numero, const QStringList& Dentro, const QStringList& Fora,
                     F Paginas) {
        for (const auto& s : kSituacoes) {
            Situacao(Numero, QLatin1String(s.Situacao));
            const QStringList paginas = Paginas();
            ASSERT_EQ(paginas.size(), Dentro.size());
            for (int r = 0; r < paginas.size(); ++r)
                EXPECT_EQ(paginas[r], s.Conta ? Dentro[r] : Fora[r])
                    << "situation " << s.Situacao << ", report " << r;
        }
    }
};

TEST_F(RelatoriosPorSituacao, ResumosDeImpostosELivroDeIpi) {
    Abrir(kEsquemaResumos);
    auto* j = Janela<TF_ViewResumosFiscais>();
    j->DTE_DataInicial->setDate(TesteResumoImpostos::kIniRes);
    j->CB_Estabelecimento->SetValue(TesteResumoImpostos::kEstabRes);
    j->CB_ListarServicos->setChecked(true);
    // EX3: 5102 of 1,000.00, ICMS 180.00, PIS 16.50; cancelled in the fixture.
    const QString ex3 = QStringLiteral("203");
    const auto volta = qScopeGuard([&] { Situacao(ex3, QStringLiteral("02")); });
    Situacao(ex3, QStringLiteral("00"), true);
    const QStringList fora = PaginasResumos(j);
    Situacao(ex3, QStringLiteral("00"));
    const QStringList dentro = PaginasResumos(j);
    ASSERT_EQ(fora.size(), 19);
    for (int r = 0; r < fora.size(); ++r) {
        ASSERT_FALSE(fora[r].isEmpty()) << r;
        EXPECT_NE(fora[r], dentro[r]) << "report " << r << " does not show the exit";
    }
    // By hand, without the exit: ICMS 12.00 + 12.00 of EX1; PIS 1.65 + 1.65 of EX1 and 0.01 of
    // EX4 (the summary computes it at the rate, 1.65 % of 0.90); the IPI book's exits 0.90
    // (EX4) + 220.00 (EX1, base 200.00, IPI 20.00 under "Outras").
    EXPECT_TRUE(
        Apos(fora[0], QStringLiteral("Total das Saídas")).contains(QStringLiteral("\n24,00")))
        << fora[0].toStdString();
    EXPECT_TRUE(
        Apos(fora[6], QStringLiteral("Total das Saídas")).contains(QStringLiteral("\n3,31")))
        << fora[6].toStdString();
    const QString saidasIpi = fora[18].mid(fora[18].indexOf(QStringLiteral("SAÍDAS")));
    EXPECT_TRUE(Apos(saidasIpi, QStringLiteral("Totais"), 6)
                    .contains(QStringLiteral("Totais\n220,90\n200,00\n20,00\n0,00\n20,90")))
        << saidasIpi.toStdString();
    PorSituacao(ex3, dentro, fora, [&] { return PaginasResumos(j); });
}

TEST_F(RelatoriosPorSituacao, ResumosDoDifal) {
    Abrir(kEsquemaDifal);
    auto* j = Janela<TF_ViewResumoDIFAL>();
    j->CB_Estabelecimento->SetValue(TesteResumoDIFAL::kMatriz);
    j->SE_AnoPeriodo->setValue(2024);
    j->CB_MesPeriodo->setCurrentIndex(2);
    // 503 to MG: DIFAL 6.00; cancelled in the fixture.
    const QString nf = QStringLiteral("503");
    const auto volta = qScopeGuard([&] { Situacao(nf, QStringLiteral("02")); });
    Situacao(nf, QStringLiteral("00"), true);
    const QStringList fora = PaginasDifal(j);
    Situacao(nf, QStringLiteral("00"));
    const QStringList dentro = PaginasDifal(j);
    ASSERT_EQ(fora.size(), 5);
    // The prints by invoice and by product show the exit; the synthetic one is the ledger's.
    for (int r = 0; r < 4; ++r) {
        ASSERT_FALSE(fora[r].isEmpty()) << r;
        EXPECT_NE(fora[r], dentro[r]) << "print " << r << " does not show the exit";
    }
    PorSituacao(nf, dentro, fora, [&] { return PaginasDifal(j); });
}

}  // namespace
