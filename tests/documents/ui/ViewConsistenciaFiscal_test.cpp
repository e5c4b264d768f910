// The inconsistency viewer offscreen, logged in: the month and the tolerance it opens with, the
// tolerance typed, formatted and kept in the INI, the fill button of the account check, the
// reset of the results, and the document handed to the fixing entry of its kind.

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ProgramaBanco.h"
#include "TesteMovimento.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_Field.h"
#include "U_JanelasDocumentos.h"
#include "U_MensagemRoteirizada.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_RegistroJanelas.h"
#include "U_ViewInconsistenciaFiscal.h"

using namespace TesteDocumentos;

namespace {

// What a fixing entry received.
struct TAcertoRecebido {
    int Chamadas = 0;
    QObject* Sender = nullptr;
    TFiltroInconsistenciaFiscal Filtro;
    QStringList Itens;  // "document:item" of each row of the dataset
};

class ViewConsistenciaFiscal : public Documentos {
  protected:
    void SetUp() override {
        Documentos::SetUp();
        Executar(TesteMovimento::SQLTabelasECF());
        // The establishment list shows those with a municipality.
        Executar(QStringLiteral("UPDATE tab_festabelecimento SET cod_fmunicipio = 4106902"));
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(kLicenca, kContribuinte, QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        RegistroAcertoInconsistencia::Remover(tdDoctoEX);
        RegistroAcertoInconsistencia::Registrar(
            tdDoctoFiscal, [this](QObject* Sender, const TFiltroInconsistenciaFiscal& Filtro,
                                  TClientDataSet* Itens) {
                ++acerto_.Chamadas;
                acerto_.Sender = Sender;
                acerto_.Filtro = Filtro;
                acerto_.Itens.clear();
                for (Itens->First(); !Itens->Eof(); Itens->Next())
                    acerto_.Itens << QStringLiteral("%1:%2").arg(
                        Itens->FieldByName(QStringLiteral("CodFDoctoFiscal"))->AsString(),
                        Itens->FieldByName(QStringLiteral("CodFDoctoFiscalItem"))->AsString());
            });
    }
    void TearDown() override {
        RegistroAcertoInconsistencia::Remover(tdDoctoFiscal);
        for (auto& j : janelas_)
            delete j.data();
        msg_.reset();
        programa_.FecharDataModule();
        Executar(TesteMovimento::SQLTabelasECF());
        Documentos::TearDown();
    }
    TF_ViewConsistenciaFiscal* Janela() {
        auto* f = new TF_ViewConsistenciaFiscal();
        janelas_ << f;
        f->show();
        return f;
    }
    static void Sair(QWidget* w) {
        QFocusEvent saida(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &saida);
    }
    // March 2024 of the test's establishment, under the check and kinds given, then the search.
    static void Pesquisar(TF_ViewConsistenciaFiscal* f, TProcessoInconsistencia Processo,
                          const QList<TTipoDocto>& Tipos = {tdDoctoFiscal}) {
        f->CB_Diferencas->setCurrentIndex(Processo);
        for (int i = 0; i < f->CG_DoctoFiltroItens.size(); ++i)
            f->CG_DoctoFiltroItens.at(i)->setChecked(Tipos.contains(TTipoDocto(i)));
        f->CB_Estabelecimento->SetValue(kEstab);
        f->DTE_DataInicial->setDate(QDate(2024, 3, 1));
        f->BB_Pesquisa->click();
    }
    static bool Posicionar(TF_ViewConsistenciaFiscal* f, int Origem, qint64 Documento) {
        TClientDataSet* cab = f->ObjetoNegocio()->CDS_Cabecalho();
        for (cab->First(); !cab->Eof(); cab->Next())
            if (cab->FieldByName(QStringLiteral("COD_ORIGEM"))->AsInteger() == Origem &&
                cab->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsLargeInt() == Documento)
                return true;
        return false;
    }
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    QString ToleranciaIni() const {
        TArquivoIni ini;
        ini.SetCaminhoArquivo(Aplicacao::Pasta());
        ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        ini.LerArquivoIni();
        return ini.ParamTolerancia().Valor;
    }

    TProgramaBanco programa_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    QList<QPointer<TF_ViewConsistenciaFiscal>> janelas_;
    TAcertoRecebido acerto_;
};

TEST_F(ViewConsistenciaFiscal, OpensOnTheMonthAndKeepsTheTypedToleranceInTheIni) {
    const QString bancoAntes = [] {
        TArquivoIni ini;
        ini.SetCaminhoArquivo(Aplicacao::Pasta());
        ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
        ini.LerArquivoIni();
        return ini.ParamBD().NomeBanco;
    }();
    auto* f = Janela();
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->DTE_DataInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->DTE_DataFinal->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    EXPECT_EQ(f->edtTolerancia->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->CB_Estabelecimento->Value(), kEstab);
    EXPECT_EQ(f->CB_Diferencas->currentText(), QStringLiteral("Diferença Contábil"));
    EXPECT_TRUE(f->CG_DoctoFiltroItens.at(tdDoctoFiscal)->isChecked());
    // The ECF tables exist in this database: the ECF kind is offered.
    EXPECT_TRUE(f->CG_DoctoFiltroItens.at(tdDoctoECF)->isEnabled());
    EXPECT_FALSE(f->BB_EditarDocto->isEnabled());
    EXPECT_TRUE(f->GB_Itens->isHidden());

    // Date rules: a new initial date takes the final one to its month's end; a final date
    // before the initial one takes the initial one with it when left.
    f->DTE_DataInicial->setDate(QDate(2024, 2, 15));
    EXPECT_EQ(f->DTE_DataFinal->date(), QDate(2024, 2, 29));
    f->DTE_DataFinal->setDate(QDate(2024, 2, 10));
    Sair(f->DTE_DataFinal);
    EXPECT_EQ(f->DTE_DataInicial->date(), QDate(2024, 2, 10));
    EXPECT_EQ(f->DTE_DataFinal->date(), QDate(2024, 2, 10));

    // Letters are dropped; leaving formats the number.
    f->edtTolerancia->clear();
    QTest::keyClicks(f->edtTolerancia, QStringLiteral("2a,5x"));
    EXPECT_EQ(f->edtTolerancia->text(), QStringLiteral("2,5"));
    Sair(f->edtTolerancia);
    EXPECT_EQ(f->edtTolerancia->text(), QStringLiteral("2,50"));

    f->close();
    EXPECT_EQ(ToleranciaIni(), QStringLiteral("2,50"));
    auto* g = Janela();
    EXPECT_EQ(g->edtTolerancia->text(), QStringLiteral("2,50"));
    // The rest of the file stays.
    TArquivoIni ini;
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    ini.LerArquivoIni();
    EXPECT_EQ(ini.ParamBD().NomeBanco, bancoAntes);
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << Textos().join(u'|').toStdString();
}

TEST_F(ViewConsistenciaFiscal, ThousandsOfItsOwnMaskAreReadBack) {
    // 1.000,00 against items whose accounting value is 990,00.
    Executar(TesteMovimento::SQLNota(1, QStringLiteral("2"), 1000) + QLatin1Char(';') +
             TesteMovimento::SQLItemNota(1, QStringLiteral("2"), 1, 990, 990, 1102));
    auto* f = Janela();
    f->edtTolerancia->clear();
    QTest::keyClicks(f->edtTolerancia, QStringLiteral("1234,5"));
    Sair(f->edtTolerancia);
    EXPECT_EQ(f->edtTolerancia->text(), QStringLiteral("1.234,50"));
    Pesquisar(f, paDiferencaNota);
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_EQ(f->L_Resumo->text(), QStringLiteral("Qtde. de Documentos: 0"));
    f->edtTolerancia->setText(QStringLiteral("5,00"));
    Pesquisar(f, paDiferencaNota);
    EXPECT_EQ(f->L_Resumo->text(), QStringLiteral("Qtde. de Documentos: 1"));
}

TEST_F(ViewConsistenciaFiscal, AccountCheckShowsTheFillButtonEnabledOnlyAfterAFind) {
    auto* f = Janela();
    f->CB_Diferencas->setCurrentIndex(paContaContabil);
    EXPECT_TRUE(f->BB_PreencheContaSPED->isVisibleTo(f));
    EXPECT_TRUE(f->chkPreencheSomenteContaNula->isVisibleTo(f));
    EXPECT_TRUE(f->chkPreencheSomenteContaNula->isChecked());
    EXPECT_FALSE(f->BB_PreencheContaSPED->isEnabled());
    EXPECT_EQ(f->GB_Cabecalho->title(), QStringLiteral("Sem vínculo de Conta Contábil"));

    Pesquisar(f, paContaContabil);
    EXPECT_EQ(f->L_Resumo->text(), QStringLiteral("Qtde. de Documentos: 0"));
    EXPECT_FALSE(f->BB_PreencheContaSPED->isEnabled());
    EXPECT_FALSE(f->BB_EditarDocto->isEnabled());

    // One of three items without account.
    Executar(
        TesteMovimento::SQLNota(4, QStringLiteral("2"), 30) + QLatin1Char(';') +
        TesteMovimento::SQLItemNota(4, QStringLiteral("2"), 1, 10, 10, 1102) + QLatin1Char(';') +
        TesteMovimento::SQLItemNota(4, QStringLiteral("2"), 2, 10, 10, 1102,
                                    QStringLiteral("null")) +
        QLatin1Char(';') + TesteMovimento::SQLItemNota(4, QStringLiteral("2"), 3, 10, 10, 1102));
    Pesquisar(f, paContaContabil);
    EXPECT_EQ(f->L_Resumo->text(), QStringLiteral("Qtde. de Documentos: 1"));
    EXPECT_TRUE(f->BB_PreencheContaSPED->isEnabled());
    EXPECT_TRUE(f->BB_EditarDocto->isEnabled());
    EXPECT_EQ(f->FiltroInconsistenciaFiscal().CodFDoctoFiscal, 4);

    // Another set of kinds empties the results until the next search; the fill button stays
    // and works on the kinds searched.
    f->CG_DoctoFiltroItens.at(tdDoctoEX)->click();
    EXPECT_FALSE(f->ObjetoNegocio()->CDS_Cabecalho()->Active());
    EXPECT_FALSE(f->ObjetoNegocio()->CDS_Itens()->Active());
    EXPECT_FALSE(f->BB_EditarDocto->isEnabled());
    EXPECT_TRUE(f->L_Resumo->text().isEmpty());
    EXPECT_FALSE(f->FiltroInconsistenciaFiscal().FiltroValido());
    EXPECT_TRUE(f->BB_PreencheContaSPED->isEnabled());
    f->BB_PreencheContaSPED->click();
    EXPECT_EQ(Textos(), QStringList{TF_ViewConsistenciaFiscal::kPreenchimentoConcluido});
    EXPECT_EQ(f->DoctoFiltro(), TDoctoFiltro{tdDoctoFiscal});

    f->CB_Diferencas->setCurrentIndex(paDiferencaNota);
    EXPECT_FALSE(f->BB_PreencheContaSPED->isVisibleTo(f));
    EXPECT_FALSE(f->chkPreencheSomenteContaNula->isVisibleTo(f));
    EXPECT_FALSE(f->BB_PreencheContaSPED->isEnabled());
}

TEST_F(ViewConsistenciaFiscal, AlterarDocumentoHandsTheDocumentToTheEntryOfItsKind) {
    // An invoice whose two items' accounting value (495,00) falls short of its total and
    // differs from their ICMS base (490,00), and an other document with an item without
    // account.
    Executar(
        TesteMovimento::SQLNota(1, QStringLiteral("2"), 1000) + QLatin1Char(';') +
        TesteMovimento::SQLItemNota(1, QStringLiteral("2"), 1, 495, 490, 1102) + QLatin1Char(';') +
        TesteMovimento::SQLItemNota(1, QStringLiteral("2"), 2, 495, 490, 1102) + QLatin1Char(';') +
        TesteMovimento::SQLDoctoEx(6, 20, {QStringLiteral("null"), QStringLiteral("3")}));
    auto* f = Janela();
    Pesquisar(f, paDiferencaNota);
    ASSERT_TRUE(Posicionar(f, tdDoctoFiscal, 1));
    f->BB_EditarDocto->click();
    ASSERT_EQ(acerto_.Chamadas, 1);
    EXPECT_EQ(acerto_.Sender, f);
    const TFiltroInconsistenciaFiscal& d = acerto_.Filtro;
    EXPECT_EQ(d.Origem, tdDoctoFiscal);
    EXPECT_EQ(d.CodFcontribuinte, kContribuinte);
    EXPECT_EQ(d.CodFestabelecimento, kEstab);
    EXPECT_EQ(d.FlgDoctoFiscal, QStringLiteral("2"));
    EXPECT_EQ(d.CodFParticipante, QStringLiteral("P01"));
    EXPECT_EQ(d.CodFsistema, QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(d.ChvEscrita, 202403);
    EXPECT_EQ(d.CodFDoctoFiscal, 1);
    EXPECT_EQ(d.DtaDoctoFiscal.date(), QDate(2024, 3, 15));
    EXPECT_EQ(acerto_.Itens, (QStringList{QStringLiteral("1:1"), QStringLiteral("1:2")}));
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << Textos().join(u'|').toStdString();

    // An other document: no entry for its kind here.
    Pesquisar(f, paContaContabil, {tdDoctoFiscal, tdDoctoEX});
    ASSERT_TRUE(Posicionar(f, tdDoctoEX, 6));
    EXPECT_EQ(f->FiltroInconsistenciaFiscal().Origem, tdDoctoEX);
    f->BB_EditarDocto->click();
    EXPECT_EQ(acerto_.Chamadas, 1);
    EXPECT_EQ(Textos(), QStringList{RegistroAcertoInconsistencia::kSemCorrecao});
}

TEST_F(ViewConsistenciaFiscal, TheMenuItemsOpenTheirWindows) {
    RegistrarJanelasDocumentos();
    EXPECT_TRUE(RegistroJanelas::Registrada(QStringLiteral("TF_ProcCorrecaoCabecalho")));
    QPointer<QWidget> w =
        RegistroJanelas::Criar(QStringLiteral("TF_ViewConsistenciaFiscal"), nullptr);
    janelas_ << qobject_cast<TF_ViewConsistenciaFiscal*>(w.data());
    ASSERT_NE(janelas_.last(), nullptr);
    EXPECT_EQ(w->windowTitle(), TF_ViewConsistenciaFiscal::kTitulo);
}

}  // namespace
