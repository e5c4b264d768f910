// The entry and exit register books printed from their view over the month of the tax
// summaries' fixture (March 2024): the first sheet, the lines of a document, the template by
// activity indicator, the filters, the date filter taken from the grid, and the exit book read
// back from its PDF.

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <optional>

#include "PastaTemporaria.h"
#include "TesteLivros.h"
#include "TesteResumoImpostos.h"
#include "U_DBGridVorstal.h"
#include "U_ExportacaoRelatorio.h"
#include "U_RelatorioPreview.h"
#include "U_ViewLivroEntradaSaida.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaView = QStringLiteral("teste_view_livro_ent_sai");

}  // namespace

class ViewLivroEntradaSaida : public ::testing::Test {
  protected:
    void SetUp() override {
        ConexaoRes(kEsquemaView);
        TesteApuracaoIcms::ExecutarSQL(
            QStringLiteral("delete from tab_fescrita_fiscal; update tab_fcontribuinte set "
                           "flg_ind_ativ = '0' where cod_fcontribuinte = '") +
            kContribuinteRes + QLatin1Char('\''));
        ASSERT_TRUE(
            TesteTabelas::CopiarPasta(CaminhosTeste::PastaFonte() + QStringLiteral("/Relatorios"),
                                      Aplicacao::Pasta() + QStringLiteral("Relatorios")));
        ASSERT_TRUE(programa_.AbrirDataModule(kEsquemaView));
        programa_.Logar(TesteRegistros::kLicenca, kContribuinteRes, QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        anterior_ = TF_RelatorioPreview::DefinirApresentador([this](const TRelatorioPreparado& r,
                                                                    const TDadosPreview&) {
            preparado_ = r;
            imprimirDuranteCarga_ = janela_->btbimprimir->isEnabled();
            // The holder and its datasets live while the preview shows.
            if (auto* v = janela_->findChild<TF_RelViewLivroRegistrosEntSai*>())
                for (const TDataSetRelatorio& d : v->RPT_RegistrosEntSai.DataSets())
                    if (d.Nome == QLatin1String("RDS_RESUMOUFNCONT"))
                        naoContribuinte_ =
                            LinhasRes(const_cast<TClientDataSet&>(*d.DataSet),
                                      {QStringLiteral("UF$"), QStringLiteral("VLR_CONTABIL"),
                                       QStringLiteral("VLR_OPER"), QStringLiteral("IMPOSTO"),
                                       QStringLiteral("BASE_IPI"), QStringLiteral("IMPOSTO_IPI")});
        });
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ViewLivroEntradaSaida>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        janela_->sedExercicio->setValue(2024);
        janela_->CB_Estabelecimento->SetValue(kEstabRes);
    }
    void TearDown() override {
        janela_.reset();
        TF_RelatorioPreview::DefinirApresentador(anterior_);
        msg_.reset();
        programa_.FecharDataModule();
    }
    void Linha(int mes) {
        janela_->DataSetEscrita()->SetRecNo(mes);
        janela_->DS_DadosDataChange();
    }
    // Prints the book of the month (March unless told); the book's lines (the rows of the data
    // band before the first summary), each the texts of one printed line joined by "|".
    QStringList Imprimir(QAction* Acao, int Mes = 3) {
        preparado_.reset();
        Linha(Mes);
        Acao->trigger();
        QStringList linhas;
        if (!preparado_) {
            for (const auto& m : msg_->Mensagens())
                ADD_FAILURE() << m.Texto.toStdString() << " " << m.Detalhe.toStdString();
            return linhas;
        }
        for (const TPaginaRelatorio& p : preparado_->Paginas)
            for (const TBandaRelatorio& b : p.Bandas) {
                if (b.Tipo == TTipoBanda::Sumario)
                    return linhas;
                if (b.Tipo != TTipoBanda::Dados)
                    continue;
                QStringList textos;
                for (int i = b.Inicio; i < b.Fim; ++i)
                    textos << p.Itens[std::size_t(i)].Texto;
                linhas << textos.join(QLatin1Char('|'));
            }
        return linhas;
    }
    QString TextoImpresso() const {
        QStringList textos;
        for (const TPaginaRelatorio& p : preparado_->Paginas)
            for (const TItemRelatorio& i : p.Itens)
                textos << i.Texto;
        return textos.join(QLatin1Char('\n'));
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ViewLivroEntradaSaida> janela_;
    std::optional<TRelatorioPreparado> preparado_;
    QStringList naoContribuinte_;
    bool imprimirDuranteCarga_ = true;
    TApresentadorRelatorio anterior_;
};

TEST_F(ViewLivroEntradaSaida, EntradaDaPrimeiraFolhaELinhasDoDocumento) {
    janela_->ED_FOLHAINI->clear();
    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroEntradas);
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_EQ(janela_->ED_FOLHAINI->text(), QStringLiteral("002"));
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Folha: 002")))
        << TextoImpresso().toStdString();
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Modelo 1 - ")))
        << TextoImpresso().toStdString();
    // EN1 makes four lines; its date, number and accounting value print on the first only.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
    for (const char* trecho : {"05/03/2024", "|101|", "1.050,00"})
        EXPECT_EQ(linhas.filter(QLatin1String(trecho)).size(), 1)
            << trecho << "\n"
            << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.first().contains(QLatin1String("1.050,00")));
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, 4);
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D1, QStringLiteral("01/03/2024"));
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D2, QStringLiteral("31/03/2024"));
    // "Imprimir" waits for the book; the holder and its datasets went with the preview.
    EXPECT_FALSE(imprimirDuranteCarga_);
    EXPECT_EQ(janela_->findChild<TF_RelViewLivroRegistrosEntSai*>(), nullptr);
    EXPECT_TRUE(janela_->btbimprimir->isEnabled());

    // A taxpayer with another activity gets the form without IPI.
    TesteApuracaoIcms::ExecutarSQL(
        QStringLiteral(
            "update tab_fcontribuinte set flg_ind_ativ = '1' where cod_fcontribuinte = '") +
        kContribuinteRes + QLatin1Char('\''));
    Imprimir(janela_->MI_LivroRegistroEntradas);
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_TRUE(TextoImpresso().contains(QStringLiteral("Modelo 1-A")))
        << TextoImpresso().toStdString();
}

TEST_F(ViewLivroEntradaSaida, FiltrosDeEstadoEDatas) {
    // The state filter "RJ" leaves the entry lines empty.
    janela_->CB_UF->setCurrentText(QStringLiteral("RJ"));
    EXPECT_TRUE(Imprimir(janela_->MI_LivroRegistroEntradas).isEmpty());
    ASSERT_TRUE(preparado_.has_value());
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, 0);
    janela_->CB_UF->setCurrentIndex(0);

    // "Filtrar por Data" with one date empty: the whole month.
    janela_->CHK_Datas->click();
    ASSERT_TRUE(janela_->G_Datas->isEnabled());
    janela_->DT_DataInicial->setText(QStringLiteral("06/03/2024"));
    janela_->DT_DataFinal->clear();
    EXPECT_EQ(Imprimir(janela_->MI_LivroRegistroEntradas).size(), 4);
    EXPECT_EQ(janela_->ParametrosUltimoLivro().D1, QStringLiteral("01/03/2024"));
    // Both dates: the lines follow them (EN1 entered on 05/03 is left out).
    janela_->DT_DataFinal->setText(QStringLiteral("31/03/2024"));
    EXPECT_TRUE(Imprimir(janela_->MI_LivroRegistroEntradas).isEmpty());
    EXPECT_EQ(janela_->ParametrosUltimoLivro().COMPETENCIA, QStringLiteral("03/2024"));

    // A mouse release on April's row (any button) ticks the filter and takes its bounds.
    janela_->CHK_Datas->click();
    ASSERT_FALSE(janela_->CHK_Datas->isChecked());
    Linha(4);
    QTest::mouseRelease(janela_->dbgEscritas->viewport(), Qt::RightButton);
    EXPECT_TRUE(janela_->CHK_Datas->isChecked());
    EXPECT_TRUE(janela_->G_Datas->isEnabled());
    EXPECT_EQ(janela_->DT_DataInicial->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(janela_->DT_DataFinal->text(), QStringLiteral("30/04/2024"));

    // Leaving the start date proposes the end of its month.
    janela_->DT_DataInicial->setText(QStringLiteral("15/02/2024"));
    janela_->DT_DataInicialExit();
    EXPECT_EQ(janela_->DT_DataFinal->text(), QStringLiteral("29/02/2024"));

    // The CFOP takes digits only, and clearing its filter empties it.
    janela_->CHK_FILTROCFOP->click();
    ASSERT_TRUE(janela_->ED_CFOP->isEnabled());
    QTest::keyClicks(janela_->ED_CFOP, QStringLiteral("61x025"));
    EXPECT_EQ(janela_->ED_CFOP->text(), QStringLiteral("6102"));
    janela_->CHK_FILTROCFOP->click();
    EXPECT_TRUE(janela_->ED_CFOP->text().isEmpty());
    EXPECT_FALSE(janela_->G_CFOP->isEnabled());

    // No establishment: an empty list, nothing to print.
    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    EXPECT_FALSE(janela_->DataSetEscrita()->Active());
    EXPECT_FALSE(janela_->btbimprimir->isEnabled());
}

TEST_F(ViewLivroEntradaSaida, SaidaComCancelamentoCupomEResumoPorEstado) {
    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroSaidas);
    ASSERT_TRUE(preparado_.has_value());
    const QString todas = linhas.join(QLatin1Char('\n'));
    // The cancelled NF-e 203 carries no value: it is not among the lines.
    EXPECT_TRUE(linhas.filter(QStringLiteral("|203|")).isEmpty()) << todas.toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("ICMS ECF")).size(), 1) << todas.toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("5929")).isEmpty()) << todas.toStdString();
    EXPECT_EQ(janela_->ParametrosUltimoLivro().MOVIMENTACAO, linhas.size());
    // The totals by state of the month, the IPI base beside the ICMS base, never added to it.
    EXPECT_EQ(naoContribuinte_, QStringList({QStringLiteral("MG|220.00|200.00|24.00|200.00|20.00"),
                                             QStringLiteral("SP|10.00|10.00|0.00|0.00|0.00")}));

    PastaTemporaria pasta;
    const QString pdf = pasta.Caminho() + QStringLiteral("saidas.pdf");
    ExportacaoRelatorio::Exportar(*preparado_, fexPDF, pdf);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("REGISTRO DE SAÍDAS"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(
        QRegularExpression(QStringLiteral("6102\\s+ICMS\\s+200,00\\s+12,00\\s+24,00"))))
        << lido.toStdString();
}

// The coupons of the day's reduction cancelled in each form the imports store: 6 cancelled by
// the next operation 7 (printed wholly cancelled), 8 struck by its cancellation marker, 9
// flagged cancelled; coupon 10 of 20,00 has 5,00 of it cancelled. The book's coupon line keeps
// coupon 5's 10,00 and coupon 10's 15,00, as the EFD's coupon records do.
TEST_F(ViewLivroEntradaSaida, CuponsCanceladosForaDoLivro) {
    const QString cupons =
        QStringLiteral(
            "INSERT INTO %3.tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
            "qtd_item, vlr_item, qtd_cancelado, vlr_cancelado, cod_fcst_pis, alq_pis, vlr_pis, "
            "cod_fcst_cofins, alq_cofins, vlr_cofins, cod_fcst_icms, alq_icms, vlr_icms, "
            "cod_fcfop, flg_cupom_cancelado) SELECT '%1', '%2', 1, date '2024-03-15', v.op, "
            "v.n, 'P1', 0, 1, v.valor, 0, v.cancelado, 4, 0, 0, 4, 0, 0, '060', 0, 0, 5405, "
            "v.flg FROM (VALUES ('6', 101, 40, 0, 'N'), ('7', 102, 40, 40, 'N'), ('8', 103, "
            "30, 0, 'N'), ('8', 104, 0, 30, 'N'), ('9', 105, 20, 0, 'S'), ('10', 106, 20, 5, 'N')) "
            "v(op, n, valor, "
            "cancelado, flg)")
            .arg(kContribuinteRes, kEstabRes, kEsquemaView);
    const QString apagar = QStringLiteral(
                               "DELETE FROM %2.tab_fmovto_ecf WHERE cod_fcontribuinte = '%1' AND "
                               "num_fmovto_ecf > 100")
                               .arg(kContribuinteRes, kEsquemaView);
    TesteApuracaoIcms::ExecutarSQL(cupons);
    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroSaidas);
    TesteApuracaoIcms::ExecutarSQL(apagar);
    const QStringList ecf = linhas.filter(QStringLiteral("ICMS ECF"));
    ASSERT_EQ(ecf.size(), 1) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ecf[0].contains(QStringLiteral("|25,00|"))) << ecf[0].toStdString();
    for (const char* fora : {"|30,00|", "|100,00|", "|105,00|", "|115,00|"})
        EXPECT_FALSE(ecf[0].contains(QLatin1String(fora))) << ecf[0].toStdString();
}

namespace {

// The printed items of a laid out book: each band's items with its kind, in print order.
struct TBandaLida {
    TTipoBanda Tipo;
    std::vector<TItemRelatorio> Itens;
};

std::vector<TBandaLida> Bandas(const TRelatorioPreparado& r) {
    std::vector<TBandaLida> bandas;
    for (const TPaginaRelatorio& p : r.Paginas)
        for (const TBandaRelatorio& b : p.Bandas) {
            TBandaLida l{b.Tipo, {}};
            for (int i = b.Inicio; i < b.Fim; ++i)
                l.Itens.push_back(p.Itens[std::size_t(i)]);
            bandas.push_back(std::move(l));
        }
    return bandas;
}

// The text a band prints under a column caption (the item at the caption's place and width);
// empty when it prints nothing there.
QString Sob(const TBandaLida& Banda, const TItemRelatorio& Rotulo) {
    for (const TItemRelatorio& i : Banda.Itens)
        if (qAbs(i.Area.left() - Rotulo.Area.left()) < 0.01 &&
            qAbs(i.Area.width() - Rotulo.Area.width()) < 0.01)
            return i.Texto;
    return QString();
}

// The text a band prints under a column caption on the row of the item Linha (its top).
QString SobNaLinha(const TBandaLida& Banda, const TItemRelatorio& Rotulo,
                   const TItemRelatorio& Linha) {
    for (const TItemRelatorio& i : Banda.Itens)
        if (qAbs(i.Area.left() - Rotulo.Area.left()) < 0.01 &&
            qAbs(i.Area.width() - Rotulo.Area.width()) < 0.01 &&
            qAbs(i.Area.top() - Linha.Area.top()) < 0.01)
            return i.Texto;
    return QString();
}

// A printed amount in cents ("1.234,56"; empty is 0).
qint64 Centavos(QString v) {
    v.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return v.trimmed().toLongLong();
}

// The first band from Desde on holding a text equal to Texto, and that item; -1 when none.
int Achar(const std::vector<TBandaLida>& b, const QString& Texto, TItemRelatorio* Item = nullptr,
          int Desde = 0) {
    for (int i = Desde; i < int(b.size()); ++i)
        for (const TItemRelatorio& it : b[std::size_t(i)].Itens)
            if (it.Texto == Texto) {
                if (Item != nullptr)
                    *Item = it;
                return i;
            }
    return -1;
}

}  // namespace

// The printed books line by line, with an NF-e of two CFOPs in each: every line prints its
// own accounting value, and the lines' values add up to the "Totais ICMS" of "RESUMO POR CFOP"
// and to the items' accounting values.
class LivroImpressoLinhaALinha : public ViewLivroEntradaSaida {};

TEST_F(LivroImpressoLinhaALinha, ValorContabilDeCadaLinhaSomaOResumo) {
    auto c = BancoEsquemaTeste::NovaConexao(kEsquemaView);
    // EX1's second item under 6101; EN1 gains an item of 500.00 under 2101.
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("update tab_fdocto_fiscal_item set cod_fcfop = 6101 where "
                           "cod_fdocto_fiscal = 2 and cod_fdocto_fiscal_item = 2;") +
                ItemRes(1, QStringLiteral("2"), 2,
                        QStringLiteral("vlr_item, cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, "
                                       "alq_icms, vlr_icms"),
                        QStringLiteral("500, 2101, '000', 500, 12, 60")));
    const struct {
        QAction* Acao;
        const char* Numero;
        QStringList Valores;  // the NF-e's lines with a value, in print order
        qint64 Itens;         // the items' accounting values, by hand
    } livros[] = {
        // EN1: 2101 500.00; 2102 1,000.00 + IPI 50.00.
        {janela_->MI_LivroRegistroEntradas, "101", {"500,00", "1.050,00"}, 155000},
        // EX1: 6101 and 6102, 100.00 + IPI 10.00 each; the coupon 10.00 (EX4's items, keyed
        // without any ICMS column, make no line of the book).
        {janela_->MI_LivroRegistroSaidas, "201", {"110,00", "110,00"}, 23000},
    };
    for (const auto& l : livros) {
        Imprimir(l.Acao);
        ASSERT_TRUE(preparado_.has_value());
        const std::vector<TBandaLida> b = Bandas(*preparado_);
        TItemRelatorio coluna;
        ASSERT_GE(Achar(b, QStringLiteral("Valor Contábil"), &coluna), 0);
        qint64 detalhe = 0;
        QStringList daNota;
        QString numero;
        int i = 0;
        for (; i < int(b.size()) && b[std::size_t(i)].Tipo != TTipoBanda::Sumario; ++i) {
            if (b[std::size_t(i)].Tipo != TTipoBanda::Dados)
                continue;
            const QString valor = Sob(b[std::size_t(i)], coluna);
            detalhe += Centavos(valor);
            for (const TItemRelatorio& it : b[std::size_t(i)].Itens)
                if (it.Texto == QLatin1String("101") || it.Texto == QLatin1String("201") ||
                    it.Texto == QLatin1String("202") || it.Texto == QLatin1String("204"))
                    numero = it.Texto;
            if (Achar({b[std::size_t(i)]}, QStringLiteral("ICMS ECF")) >= 0)
                numero.clear();
            if (numero == QLatin1String(l.Numero) && !valor.isEmpty())
                daNota << valor;
        }
        EXPECT_EQ(daNota, l.Valores)
            << l.Numero << ": " << daNota.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(detalhe, l.Itens) << l.Numero;
        // "RESUMO POR CFOP": its own "Valor Contábil" column, its "Totais ICMS" row.
        TItemRelatorio colunaResumo;
        const int cabecalho = Achar(b, QStringLiteral("RESUMO POR CFOP"));
        ASSERT_GE(Achar(b, QStringLiteral("Valor Contábil"), &colunaResumo, cabecalho), 0);
        const int totais = Achar(b, QStringLiteral("Totais ICMS"), nullptr, cabecalho);
        ASSERT_GT(totais, cabecalho);
        EXPECT_EQ(Centavos(Sob(b[std::size_t(totais)], colunaResumo)), l.Itens) << l.Numero;
    }
}

// An own exit is a document of the month of its issue, as in the ledger and the files: EX1
// issued on 31/03 and leaving on 01/04 is in March's exit book, under its issue date, and in
// its summary by CFOP; April's book does not hold it.
class LivroSaidaPelaEmissao : public ViewLivroEntradaSaida {};

TEST_F(LivroSaidaPelaEmissao, SaidaEmitidaNoFimDoMesFicaNoMes) {
    auto c = BancoEsquemaTeste::NovaConexao(kEsquemaView);
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("update tab_fdocto_fiscal set dta_docto_fiscal = '2024-03-31', "
                           "dta_ent_sai_exec_serv = '2024-04-01' where cod_fdocto_fiscal = 2"));
    const struct {
        int Mes;
        int LinhasDaNota;                    // printed lines holding EX1's number
        qint64 Cfop6102;                     // the "RESUMO POR CFOP" value of 6102, in cents
    } casos[] = {{3, 1, 22000}, {4, 0, 0}};  // EX1: two items of 110.00 under 6102
    for (const auto& m : casos) {
        SCOPED_TRACE(m.Mes);
        const QStringList linhas = Imprimir(janela_->MI_LivroRegistroSaidas, m.Mes);
        ASSERT_TRUE(preparado_.has_value());
        const QString todas = linhas.join(QLatin1Char('\n'));
        const QStringList daNota = linhas.filter(QStringLiteral("|201|"));
        ASSERT_EQ(daNota.size(), m.LinhasDaNota) << todas.toStdString();
        if (!daNota.isEmpty()) {
            EXPECT_TRUE(daNota.first().contains(QLatin1String("31/03/2024")))
                << todas.toStdString();
            EXPECT_FALSE(todas.contains(QLatin1String("01/04/2024"))) << todas.toStdString();
        }
        const std::vector<TBandaLida> b = Bandas(*preparado_);
        const int cfop = Achar(b, QStringLiteral("RESUMO POR CFOP"));
        TItemRelatorio coluna, linha;
        qint64 valor = 0;
        if (cfop >= 0 && Achar(b, QStringLiteral("Valor Contábil"), &coluna, cfop) >= 0) {
            const int l = Achar(b, QStringLiteral("6102"), &linha, cfop);
            if (l >= 0)
                valor = Centavos(SobNaLinha(b[std::size_t(l)], coluna, linha));
        }
        EXPECT_EQ(valor, m.Cfop6102);
    }
}

// The books' summaries keep each tax apart: the ICMS base and tax, the ST base and tax, the
// FCP-ST and the IPI base and tax each in their own row or column, none added to another, each
// equal to the items'. EN1 gains ST (base 400.00, 20.00) and FCP-ST (8.00); EX1's first item
// ST (base 150.00, 9.00).
class ResumoPorUf : public ViewLivroEntradaSaida {};

TEST_F(ResumoPorUf, CadaImpostoEmSuaColuna) {
    auto c = BancoEsquemaTeste::NovaConexao(kEsquemaView);
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral(
                "update tab_fdocto_fiscal_item set vlr_base_calc_icms_st = 400, alq_icms_st = 18, "
                "vlr_icms_st = 20, alq_fcpst = 2, vlr_fcpst = 8 where cod_fdocto_fiscal = 1;"
                "update tab_fdocto_fiscal_item set vlr_base_calc_icms_st = 150, alq_icms_st = 18, "
                "vlr_icms_st = 9 where cod_fdocto_fiscal = 2 and cod_fdocto_fiscal_item = 1"));
    const struct {
        QAction* Acao;
        // MG by state: base ICMS, ICMS, IPI, ICMS ST, base IPI, base ST, FCP ST.
        QStringList PorUF;
        // "Totais ICMS", "Totais ICMS ST", "Totais FCP ST", "Totais IPI": base and tax.
        QStringList Totais;
    } livros[] = {
        {janela_->MI_LivroRegistroEntradas,
         {"500,00", "60,00", "50,00", "20,00", "1.000,00", "400,00", "8,00"},
         {"500,00|60,00", "400,00|20,00", "400,00|8,00", "1.000,00|50,00"}},
        {janela_->MI_LivroRegistroSaidas,
         {"200,00", "24,00", "20,00", "9,00", "200,00", "150,00", ""},
         {"210,00|24,00", "150,00|9,00", "|", "200,00|20,00"}},
    };
    for (const auto& l : livros) {
        Imprimir(l.Acao);
        ASSERT_TRUE(preparado_.has_value());
        const std::vector<TBandaLida> b = Bandas(*preparado_);
        // By state: the MG line under each caption of the summary's header.
        const int uf = Achar(b, QStringLiteral("RESUMO POR UNIDADE DA FEDERAÇÃO"));
        ASSERT_GE(uf, 0);
        int mg = uf + 1;
        while (mg < int(b.size()) && Achar({b[std::size_t(mg)]}, QStringLiteral("MG")) < 0)
            ++mg;
        ASSERT_LT(mg, int(b.size()));
        QStringList porUF;
        for (const char* rotulo :
             {"Base ICMS", "ICMS", "IPI", "ICMS ST", "Base IPI", "Base ICMS ST", "FCP ST"}) {
            TItemRelatorio coluna;
            ASSERT_EQ(Achar(b, QString::fromUtf8(rotulo), &coluna, uf), uf) << rotulo;
            porUF << Sob(b[std::size_t(mg)], coluna);
        }
        EXPECT_EQ(porUF, l.PorUF) << porUF.join(QLatin1Char(' ')).toStdString();
        // By CFOP: each tax's totals under "Base de Cálculo" and its tax's column.
        const int cfop = Achar(b, QStringLiteral("RESUMO POR CFOP"));
        TItemRelatorio base, ipi;
        TItemRelatorio imposto;
        imposto.Area = QRectF(-1, 0, 0, 0);
        ASSERT_EQ(Achar(b, QStringLiteral("Base de Cálculo"), &base, cfop), cfop);
        // The tax's "Imposto" is the rightmost of the two (the first names the tax's kind).
        for (const TItemRelatorio& it : b[std::size_t(cfop)].Itens)
            if (it.Texto == QLatin1String("Imposto") && it.Area.left() > imposto.Area.left())
                imposto = it;
        ASSERT_EQ(Achar(b, QStringLiteral("IPI"), &ipi, cfop), cfop);
        QStringList totais;
        for (const char* rotulo :
             {"Totais ICMS", "Totais ICMS ST", "Totais FCP ST", "Totais IPI"}) {
            TItemRelatorio linha;
            const int t = Achar(b, QString::fromUtf8(rotulo), &linha, cfop);
            ASSERT_GT(t, cfop) << rotulo;
            const TBandaLida& banda = b[std::size_t(t)];
            const bool doIpi = QLatin1String(rotulo) == QLatin1String("Totais IPI");
            totais << SobNaLinha(banda, base, linha) + QLatin1Char('|') +
                          SobNaLinha(banda, doIpi ? ipi : imposto, linha);
        }
        EXPECT_EQ(totais, l.Totais) << totais.join(QLatin1Char(' ')).toStdString();
    }
}

// A month with a registered printer (ECF 1) and an ECF no register covers (ECF 2), each with
// its Z reduction of 15/03 and a coupon under 5102 at 18 %: ECF 1's of 100,00 (ICMS 18,00),
// ECF 2's of 200,00 (ICMS 36,00). The exit book's coupon lines and the ICMS ledger's debits
// take the same coupons: ECF 1's, never ECF 2's.
class CuponsForaDoEquipamento : public ViewLivroEntradaSaida {};

TEST_F(CuponsForaDoEquipamento, LivroDeSaidasEApuracaoComOsMesmosCupons) {
    auto c = BancoEsquemaTeste::NovaConexao(kEsquemaView);
    // The ledger's tables beside the fixture's establishment, for this test alone.
    const QStringList ledgers = {
        QStringLiteral("tab_ficms_apur"), QStringLiteral("tab_ficms_st_apur"),
        QStringLiteral("tab_ficms_difal_apur"), QStringLiteral("tab_fipi_apur")};
    QString criar, apagar;
    for (const QString& t : ledgers) {
        criar += QStringLiteral("CREATE TABLE %1.%2 (LIKE public.%2 INCLUDING ALL);")
                     .arg(kEsquemaView, t);
        apagar += QStringLiteral("DROP TABLE IF EXISTS %1.%2;").arg(kEsquemaView, t);
    }
    BancoEsquemaTeste::Executar(*c, apagar + criar);
    const std::shared_ptr<void> aoSair(nullptr, [&](void*) {
        try {
            BancoEsquemaTeste::Executar(*c, apagar);
        } catch (const EVorstalException& e) {
            ADD_FAILURE() << e.Message.toStdString();
        }
    });
    const QString periodo =
        QStringLiteral(" where cod_fcontribuinte = '%1' and dta_ini_escrita = '2024-03-01'")
            .arg(kContribuinteRes);
    const auto debitos = [&] {
        try {
            TApuraEFDFiscal apuracao(kContribuinteRes, kEstabRes, kIniRes, kFimRes, c.get());
            apuracao.Processar();
        } catch (const EVorstalException& e) {
            ADD_FAILURE() << e.Message.toStdString() << " " << e.Message2.toStdString();
        }
        return Centavos(BancoEsquemaTeste::Valor(
            *c, QStringLiteral("select to_char(sum(vlr_tot_debitos), 'FM999999990.00') from "
                               "tab_ficms_apur") +
                    periodo));
    };
    // The files, and the ledger after them, read the rows of the session's licence.
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral("update tab_fecf set cnpj_licenca = '%1'; update tab_freducaoz set "
                           "cnpj_licenca = '%1'; update tab_fmovto_ecf set cnpj_licenca = '%1'")
                .arg(TesteRegistros::kLicenca));
    const qint64 semCupons = debitos();
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral(
                "INSERT INTO tab_freducaoz (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
                "dta_reducaoz, num_coo_ini, num_coo_fin, mapa_id, num_cro, cnpj_licenca) VALUES "
                "('%1', '%2', 2, date '2024-03-15', 1, 10, 8, 1, '%3');"
                "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
                "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
                "qtd_item, vlr_item, qtd_cancelado, cod_fcst_pis, alq_pis, vlr_pis, "
                "cod_fcst_cofins, alq_cofins, vlr_cofins, cod_fcst_icms, alq_icms, vlr_icms, "
                "cod_fcfop, flg_cupom_cancelado, flg_ind_trib, cnpj_licenca) VALUES "
                "('%1', '%2', 1, date '2024-03-15', '6', 201, 'P1', 0, 1, 100, 0, 4, 0, 0, 4, 0, "
                "0, '000', 18, 18, 5102, 'N', 'T', '%3'), "
                "('%1', '%2', 2, date '2024-03-15', '6', 202, 'P1', 0, 1, 200, 0, 4, 0, 0, 4, 0, "
                "0, '000', 18, 36, 5102, 'N', 'T', '%3')")
                .arg(kContribuinteRes, kEstabRes, TesteRegistros::kLicenca));
    const qint64 comCupons = debitos();
    EXPECT_EQ(comCupons - semCupons, 1800) << semCupons << " " << comCupons;

    const QStringList linhas = Imprimir(janela_->MI_LivroRegistroSaidas);
    const QStringList ecf = linhas.filter(QStringLiteral("ICMS ECF"));
    const std::string todas = linhas.join(QLatin1Char('\n')).toStdString();
    const QStringList taxadas = ecf.filter(QStringLiteral("5102"));
    ASSERT_EQ(taxadas.size(), 1) << todas;
    EXPECT_TRUE(taxadas[0].contains(QStringLiteral("|100,00|"))) << todas;
    EXPECT_TRUE(taxadas[0].contains(QStringLiteral("|18,00|"))) << todas;
    for (const char* fora : {"200,00", "36,00", "300,00", "54,00"})
        EXPECT_FALSE(ecf.join(QLatin1Char('\n')).contains(QLatin1String(fora))) << todas;
}
