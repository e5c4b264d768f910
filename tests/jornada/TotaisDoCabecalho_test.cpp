// An entry and an exit keyed through the document window, their items through the item dialog
// with the keyboard and the mouse (each value typed after a click into its editor, as a user
// does): the stored header is the sum of its stored items, every amount an item carries
// (freight, insurance, other expenses, discount, ICMS) in its header column; the month's EFD
// ICMS/IPI has each C100 equal to its C190 and C170; and a header planted apart from its items
// is named by efd_verificar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "PastaTemporaria.h"
#include "TesteDoctoFiscalJanela.h"
#include "TesteEscritaEfd.h"
#include "U_DBEditVorstal.h"
#include "U_ErroServidor.h"
#include "U_ExportaSPED.h"

using namespace TesteItensJanela;

namespace {

// One item as the user keys it: the texts typed into its value editors.
struct TItemDigitado {
    qint64 Cfop;
    const char* Valor;
    const char* Desconto;
    const char* Frete;
    const char* Seguro;
    const char* Outras;
    const char* Base;
    const char* Aliquota;
    // Typed into the ICMS value after leaving the rate computed it; empty: the computed stays.
    const char* Icms;
};

class TotaisDoCabecalho : public TesteDoctoFiscalJanela {
  protected:
    void SetUp() override {
        TesteDoctoFiscalJanela::SetUp();
        if (HasFatalFailure())
            return;
        // What the EFD file's opening records read.
        TesteBanco::Executar(
            QStringLiteral(
                "UPDATE tab_festabelecimento SET num_ie_estabelecimento = '111222333444', "
                "cod_fuf = 'SP', end_logr_estabelecimento = 'Rua A', end_num_estabelecimento = "
                "'1', end_bairro_estabelecimento = 'Centro', end_cep = '01001000', "
                "nom_fantasia = 'Filial', flg_ind_atividade = '1' WHERE cod_fcontribuinte = "
                "'%1';"
                "UPDATE tab_fcontribuinte SET cod_fuf = 'SP', cod_fmunicipio = 3550308 WHERE "
                "cod_fcontribuinte = '%1';"
                "UPDATE tab_fparticipante SET cod_fpais = 1058, end_logr_participante = 'Rua B', "
                "end_num_participante = '2', end_bairro_participante = 'Centro' WHERE "
                "cod_fcontribuinte = '%1';"
                "DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                "nom_contabilista, num_crc_contabilista, num_fone_contabilista, cod_fmunicipio, "
                "des_email_contabilista, cnpj_licenca) VALUES ('%1', '12345678901', "
                "'Contador', 'SP123', '11987654321', 3550308, 'contador@exemplo.com', '%2')")
                .arg(kContribuinte, kLicenca));
    }
    void TearDown() override {
        TesteDoctoFiscalJanela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte = '%1'")
                .arg(kContribuinte));
    }

    // Clicks into the editor (its page shown first) and types the text; then the focus moves
    // on, as the user's next click does.
    static void Digitar(TF_CadDoctoFiscalItem* Ed, TDBEditVorstal* Editor, const QString& Texto) {
        for (int i = 0; i < Ed->PC_Dados()->count(); ++i)
            if (Ed->PC_Dados()->widget(i)->isAncestorOf(Editor))
                Ed->PC_Dados()->setCurrentIndex(i);
        QApplication::processEvents();
        ASSERT_TRUE(Editor->isVisible()) << Editor->objectName().toStdString();
        QTest::mouseClick(Editor, Qt::LeftButton, {},
                          QPoint(Editor->width() - 4, Editor->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(Editor->hasFocus()) << Editor->objectName().toStdString();
        QTest::keyClicks(Editor, Texto);
        Ed->E_DescricaoCompl->setFocus();
        QApplication::processEvents();
    }

    // A goods item keyed in the dialog the frame opens.
    void Incluir(TF_CadDoctoFiscal* f, const TItemDigitado& It) {
        const bool visto = NoEditor<TF_CadDoctoFiscalItem>(
            [&](TF_CadDoctoFiscalItem* ed) {
                ed->activateWindow();
                for (const auto& [campo, valor] : ColunasItem(0, It.Cfop))
                    if (qstrcmp(campo, "VLR_ITEM") != 0)
                        Campo(ed, campo)->SetValue(valor);
                const std::pair<TDBEditVorstal*, const char*> valores[] = {
                    {ed->E_ValorUnitario, It.Valor},
                    {ed->E_ValorDesconto, It.Desconto},
                    {ed->edtVLR_FRETE, It.Frete},
                    {ed->edtVLR_SEGURO, It.Seguro},
                    {ed->edtVLR_OUTRAS_DESPESAS, It.Outras},
                    {ed->E_BaseCalcIcms, It.Base},
                    {ed->E_AliqIcms, It.Aliquota},
                    {ed->E_ValorIcms, It.Icms}};
                for (const auto& [editor, texto] : valores)
                    if (*texto != '\0')
                        Digitar(ed, editor, QString::fromLatin1(texto));
                ed->BB_Confirmar()->click();
                EXPECT_FALSE(ed->isVisible())
                    << "item refused: " << UltimaMensagemDocto().toStdString();
            },
            [&] { f->FM_DoctoFiscalitem->TB_Incluir()->click(); });
        ASSERT_TRUE(visto);
    }

    // A document of the kind keyed in its window with the items; its code.
    qint64 DocumentoDigitado(const QString& Tipo, qint64 Numero,
                             const QList<TItemDigitado>& Itens) {
        TF_CadDoctoFiscal* f = AbrirDocto(Tipo);
        f->BB_Incluir()->click();
        EXPECT_EQ(f->TipoOperacao(), toInclusao);
        CampoDocto(f, "COD_FESTABELECIMENTO")->SetAsString(kEstab);
        CampoDocto(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
        CampoDocto(f, "FLG_EMITENTE")->SetAsString(Tipo == QLatin1String("3") ? "0" : "1");
        CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("01"));
        CampoDocto(f, "NUM_SERIE")->SetAsString(QStringLiteral("1"));
        CampoDocto(f, "NUM_DOCTO_FISCAL")->SetAsInteger(Numero);
        CampoDocto(f, "FLG_PAGTO")->SetAsString(QStringLiteral("0"));
        CampoDocto(f, "FLG_FRETE")->SetAsString(QStringLiteral("0"));
        CampoDocto(f, "DTA_DOCTO_FISCAL")->SetAsDate(QDate(2024, 3, 15));
        CampoDocto(f, "DTA_ENT_SAI_EXEC_SERV")->SetAsDate(QDate(2024, 3, 18));
        for (const TItemDigitado& it : Itens) {
            Incluir(f, it);
            if (HasFatalFailure())
                return 0;
        }
        const qint64 codigo = CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger();
        f->BB_Gravar()->click();
        EXPECT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagemDocto().toStdString();
        return codigo;
    }

    // Each header column against the sum of its items' column, and the document's value
    // against the items' operations: "header=items" pairs.
    QString HeaderEItens(qint64 Codigo) {
        QStringList pares;
        for (const char* c : {"vlr_item:vlr_merc_serv", "vlr_desconto", "vlr_frete", "vlr_seguro",
                              "vlr_outras_despesas", "vlr_base_calc_icms", "vlr_icms"}) {
            const QStringList nomes = QString::fromLatin1(c).split(QLatin1Char(':'));
            pares << QStringLiteral(
                         "round(coalesce(max(d.%1), 0), 2) || '=' || "
                         "round(sum(coalesce(i.%2, 0)), 2)")
                         .arg(nomes.last(), nomes.first());
        }
        pares << QStringLiteral(
            "round(coalesce(max(d.vlr_docto_fiscal), 0), 2) || '=' || round(sum(i.vlr_item - "
            "coalesce(i.vlr_desconto, 0) + coalesce(i.vlr_frete, 0) + coalesce(i.vlr_seguro, 0) "
            "+ coalesce(i.vlr_outras_despesas, 0) + coalesce(i.vlr_icms_st, 0) + "
            "coalesce(i.vlr_ipi, 0)), 2)");
        return Valor(QStringLiteral("select concat_ws(' ', %1) from tab_fdocto_fiscal d join "
                                    "tab_fdocto_fiscal_item i using (cod_fcontribuinte, "
                                    "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                                    "cod_fsistema, chv_escrita, cod_fdocto_fiscal) where "
                                    "d.cod_fdocto_fiscal = %2")
                         .arg(pares.join(QStringLiteral(", ")))
                         .arg(Codigo));
    }

    // The EFD ICMS/IPI of March 2024 written and checked: efd_verificar's findings on the
    // documents' records (block C).
    QStringList FaltasDoBlocoC(const QString& Nome) {
        TExportaSPED d(DM_Dados->ConexaoServidor());
        d.SetCaminhoArquivo(pasta_efd_.Caminho());
        d.SetNomeArquivo(Nome);
        d.TipoProcessamentoSPED = tpsIcmsIpi;
        d.DataInicial = QDate(2024, 3, 1);
        d.DataFinal = QDate(2024, 3, 31);
        d.CodContribuinte = kContribuinte;
        d.CodEstabelecimento = kEstab;
        d.CodContabilista = QStringLiteral("12345678901");
        d.Perfil = QStringLiteral("A");
        try {
            d.ExportarArquivo();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemExcecao(e).toStdString();
            return {QStringLiteral("não escrito")};
        }
        const TResultadoFerramenta r = RodarFerramenta(
            "EFD_VERIFICAR",
            {QStringLiteral("--tipo"), QStringLiteral("II"), pasta_efd_.Caminho() + Nome});
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        QStringList blocoC;
        for (const QString& f : r.erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (f.contains(QStringLiteral(": registro C")))
                blocoC << f;
        return blocoC;
    }

    PastaTemporaria pasta_efd_;
};

TEST_F(TotaisDoCabecalho, TheStoredHeaderIsTheSumOfItsItemsAndTheEfdSaysSo) {
    // Two CFOPs and two rates; freight, insurance, other expenses and discount on items of
    // their own; each ICMS value typed after the click that used to leave the cursor after
    // "270,00" (giving 270,0027).
    const QList<TItemDigitado> saida = {
        {6102, "1500", "10", "50", "", "", "1500", "18", "270"},
        {5102, "200", "", "", "5,25", "3,1", "200", "18", "36"},
        {6102, "99,99", "0,99", "", "", "1", "99,99", "12", ""},
    };
    const QList<TItemDigitado> entrada = {
        {1102, "1000", "", "20", "", "", "1000", "18", "180"},
        {2102, "300,5", "0,5", "", "2", "", "300", "12", "36"},
    };
    const qint64 exit = DocumentoDigitado(QStringLiteral("3"), 4711, saida);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 entry = DocumentoDigitado(QStringLiteral("2"), 12, entrada);
    ASSERT_FALSE(HasFatalFailure());

    // The exit: goods 1.799,99, discount 10,99, freight 50,00, insurance 5,25, other 4,10,
    // ICMS 270,00 + 36,00 + 12,00 (99,99 x 12 %), the document 1.848,35.
    EXPECT_EQ(HeaderEItens(exit),
              QStringLiteral("1799.99=1799.99 10.99=10.99 50.00=50.00 5.25=5.25 4.10=4.10 "
                             "1799.99=1799.99 318.00=318.00 1848.35=1848.35"));
    EXPECT_EQ(HeaderEItens(entry),
              QStringLiteral("1300.50=1300.50 0.50=0.50 20.00=20.00 2.00=2.00 0.00=0.00 "
                             "1300.00=1300.00 216.00=216.00 1322.00=1322.00"));

    // Each C100 equals its C190 and C170.
    EXPECT_EQ(FaltasDoBlocoC(QStringLiteral("efd.txt")), QStringList());

    // A header apart from its items: the ICMS a cent over, the exit's freight left out, the
    // entry's discount left out.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fdocto_fiscal SET vlr_icms = vlr_icms + 0.01, vlr_frete = 0 "
                       "WHERE cod_fdocto_fiscal = %1; UPDATE tab_fdocto_fiscal SET vlr_desconto "
                       "= 0 WHERE cod_fdocto_fiscal = %2")
            .arg(exit)
            .arg(entry));
    const QStringList faltas = FaltasDoBlocoC(QStringLiteral("plantado.txt"));
    const QString texto = faltas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("registro C100: VL_ICMS 318,01, a soma de VL_ICMS dos seus C190 é 318,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "registro C100: VL_FRT 0,00 + VL_SEG 5,25 + VL_OUT_DA 4,10 somam 9,35; o VL_DOC "
        "1848,35 tem 59,35 além de VL_MERC - VL_DESC + VL_ICMS_ST + VL_IPI dos seus C190")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        QStringLiteral("registro C100: VL_DESC 0,00, a soma de VL_DESC dos seus C170 é 0,50")))
        << texto.toStdString();
}

}  // namespace
