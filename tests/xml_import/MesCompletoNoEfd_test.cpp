// One month of establishment E (March 2024) with a document through each path that stores one:
// the document window's business class, the ERP integration file (an invoice, an own
// electricity bill and a coupon printer's day: its Z reduction and a coupon of one item), an EFD
// ICMS/IPI file read back, an NFS-e export file, an own NF-e imported from its XML, a received NF-e
// left staged and integrated from the staging list, a received NF-e booked by the import itself, a
// CT-e and a CF-e SAT coupon. None of the sources says the document is late: each is a document of
// the month, and each reaches its record in the EFD ICMS/IPI and EFD Contribuições files, which the
// file verifier accepts, the entry or exit book and SINTEGRA's records 50 and 54.

#include <algorithm>

#include "ProgramaBanco.h"
#include "TesteArquivoEfd.h"
#include "TesteArquivoErp.h"
#include "TesteArquivoNFS.h"
#include "TesteCTeCFe.h"
#include "TesteEntradaXml.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_DocumentosFiscais.h"
#include "U_EDoctoFiscal.h"
#include "U_ExportaSPED.h"
#include "U_ExportaSintegra.h"
#include "U_ImportaExportaNFServico.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_IntegracaoStaging.h"
#include "U_RecalculoItem.h"
#include "U_ResumoImpostos.h"

namespace MesCompletoNoEfdTeste {

using namespace TesteEntradaXml;
using TesteArquivoErp::LinhaErp;

const QDate kInicio(2024, 3, 1);
const QDate kFim(2024, 3, 31);
const QString kCliente = QStringLiteral("11444777000161");
const QString kParticipanteErp = QStringLiteral("51987654000191");

// The file's lines of the records named, in file order.
QStringList Registros(const QStringList& Linhas, const QStringList& Codigos) {
    QStringList r;
    for (const QString& l : Linhas)
        for (const QString& c : Codigos)
            if (l.startsWith(QLatin1Char('|') + c + QLatin1Char('|')))
                r << l;
    return r;
}

// The line's fields at the positions given, joined by '|'.
QString Campos(const QString& Linha, std::initializer_list<int> Indices) {
    const QStringList f = Linha.split(QLatin1Char('|'));
    QStringList r;
    for (int i : Indices)
        r << f.value(i);
    return r.join(QLatin1Char('|'));
}

// Where each path's document is expected: its number, and the records that carry it in the
// EFD ICMS/IPI file and in the EFD Contribuições file (empty: the file does not take it).
struct TDocumentoDoMes {
    const char* Caminho;
    QString Numero;
    QString RegistroIcmsIpi;
    QString RegistroContribuicoes;
};

// Whether a line of the record carries the number as one of its fields (as it is, or in nine
// digits).
bool TemRegistro(const QStringList& Linhas, const QString& Registro, const QString& Numero) {
    const QString inicio = QLatin1Char('|') + Registro + QLatin1Char('|');
    for (const QString& l : Linhas)
        if (l.startsWith(inicio) &&
            (Numero.isEmpty() || l.split(QLatin1Char('|')).contains(Numero) ||
             l.split(QLatin1Char('|')).contains(Numero.rightJustified(9, QLatin1Char('0')))))
            return true;
    return false;
}

class MesCompletoNoEfd : public EntradaXml {
  protected:
    void SetUp() override {
        EntradaXml::SetUp();
        if (HasFatalFailure())
            return;
        hoje_ = QDate(2024, 3, 20);
        importador_->SetDT_Padrao(TDateTime::FromQDate(kFim));
        // What the files' opening records read: the establishment's registration and address,
        // its accountant and the customers of its sales.
        Executar(
            QStringLiteral(
                "UPDATE tab_fcontribuinte SET nom_contribuinte = 'CONTRIBUINTE T', cod_fuf "
                "= 'SP', cod_fmunicipio = 3550308, flg_nat_pj = '00', flg_inc_trib = '1', "
                "flg_apro_cred = '1', flg_tipo_cont = '1', flg_ind_ativ = '0' WHERE "
                "cod_fcontribuinte = '%1';"
                "UPDATE tab_festabelecimento SET nom_estabelecimento = 'ESTABELECIMENTO E', "
                "cod_fuf = 'SP', num_ie_estabelecimento = '111222333444', cod_fmunicipio = "
                "3550308, flg_ind_escri = '1', end_logr_estabelecimento = 'RUA E', "
                "end_num_estabelecimento = '2', end_bairro_estabelecimento = 'CENTRO', "
                "end_cep = '01001000', flg_perfil = 'A', flg_ind_atividade = '0', "
                "cod_clas_estab_ind = '00', "
                "nom_fantasia = 'LOJA E', cnpj_licenca = '%3' WHERE cod_fcontribuinte = '%1' AND "
                "cod_festabelecimento = '%2';"
                "UPDATE tab_fparticipante SET end_logr_participante = 'RUA F', "
                "end_num_participante = '10', end_bairro_participante = 'CENTRO', cod_fpais "
                "= 1058 WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                "cod_ftipo_ativ_item, des_produto, und_produto, cod_fsistema, cnpj_licenca) "
                "VALUES ('%1', '02800', 9, 'SERVICO 02800', 'UN', 'LEDRAVON01', '%3');"
                "DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                "nom_contabilista, num_crc_contabilista, num_fone_contabilista, "
                "cod_fmunicipio, des_email_contabilista, cnpj_licenca) VALUES ('%1', "
                "'12345678901', 'CONTADOR', 'SP123', '11987654321', 3550308, "
                "'contador@exemplo.com', '%3')")
                .arg(kContribImp, kEstabImp, kLicencaImp));
    }
    void TearDown() override {
        programa_.reset();
        Executar(
            QStringLiteral("DELETE FROM tab_fdocto_ex_cte_nfe; DELETE FROM tab_edocto_ex_cte_nfe;"
                           "DELETE FROM tab_fdocto_ex_item; DELETE FROM tab_fdocto_ex;"
                           "DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_freducaoz WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fecf WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_ficms_apur WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_ficms_st_apur WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_ficms_difal_apur WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fipi_apur WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte = '%1'")
                .arg(kContribImp));
        EntradaXml::TearDown();
    }

    // The program logged in as the taxpayer, for what runs through the data module.
    TConexaoServidor* Programa() {
        if (!programa_) {
            programa_ = std::make_unique<TProgramaBanco>();
            EXPECT_TRUE(programa_->AbrirDataModule());
            programa_->Logar(kLicencaImp, kContribImp, QStringLiteral("TESTE"));
        }
        return DM_Dados->ConexaoServidor();
    }

    // Keyed in the document window: an entry of P from S on a printed invoice, the
    // out-of-period flag left as the window's business class gets it from nobody.
    void DocumentoDaJanela(int Numero) {
        auto d = TesteEntradaXml::DocumentoDaJanela(c_.get(), Numero, QDate(2024, 3, 11),
                                                    QDate(2024, 3, 12));
        TListaFilhos* itens = d->ListaDoctoFiscalItem();
        itens->IncluirFilho();
        TClientDataSet* ds = itens->DataSetControle();
        const QList<std::pair<const char*, QVariant>> colunas = {
            {"COD_FDOCTO_FISCAL_ITEM", 1},
            {"COD_FPRODUTO", kProdutoEnt},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 100.0},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"COD_FCFOP", 2102},
            {"VLR_BASE_CALC_ICMS", 100.0},
            {"ALQ_ICMS", 12.0},
            {"VLR_ICMS", 12.0},
            {"COD_FCST_IPI", QStringLiteral("49")},
            {"COD_FCST_PIS", 50},
            {"COD_FCST_COFINS", 50},
            {"COD_FNCM", QStringLiteral("73181500")},
            {"COD_FTIPI", 0},
            {"COD_FPLANO_CONTAS", 0}};
        for (const auto& [campo, valor] : colunas)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
        d->TotalizarMercadorias();
        try {
            d->Incluir();
        } catch (const EVorstalException& e) {
            FAIL() << e.Message.toStdString();
        }
    }

    // The ERP integration file of the month: an entry invoice from a supplier of its own, an
    // electricity bill the establishment issued, neither saying whether it is late, and the day
    // of coupon printer 1 (registered in the establishment) of 07/03/2024: its Z reduction and
    // coupon NumeroCupom, one item of 50,00 taxed at 18 %.
    void ArquivoDoErp(int NumeroNota, int NumeroConta, int NumeroCupom) {
        using V = QMap<QString, QString>;
        const QString t = kContribImp;
        const auto reg = [&](const QString& r, V v) {
            v.insert(QStringLiteral("COD_FCONTRIBUINTE"), t);
            return LinhaErp(r, v);
        };
        const V chave = {{"COD_FESTABELECIMENTO", kEstabImp},
                         {"COD_FDOCTO_FISCAL", QString::number(NumeroNota)},
                         {"FLG_DOCTO_FISCAL", "2"},
                         {"COD_FPARTICIPANTE", kParticipanteErp},
                         {"CHV_ESCRITA", "202403"}};
        V doc = chave;
        doc.insert({{"FLG_EMITENTE", "1"},
                    {"COD_FMODELO", "01"},
                    {"COD_FSITUACAO", "00"},
                    {"NUM_SERIE", "1"},
                    {"NUM_DOCTO_FISCAL", QString::number(NumeroNota)},
                    {"DTA_DOCTO_FISCAL", "10032024"},
                    {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                    {"VLR_DOCTO_FISCAL", "200,00"},
                    {"FLG_PAGTO", "0"},
                    {"VLR_MERC_SERV", "200,00"},
                    {"FLG_FRETE", "9"},
                    {"VLR_BASE_CALC_ICMS", "200,00"},
                    {"VLR_ICMS", "36,00"}});
        V item = chave;
        item.insert({{"COD_FDOCTO_FISCAL_ITEM", "1"},
                     {"COD_FPRODUTO", "PRD1"},
                     {"QTD_ITEM", "1,00"},
                     {"UND_ITEM", "UN"},
                     {"VLR_ITEM", "200,00"},
                     {"COD_FCST_ICMS", "000"},
                     {"COD_FCFOP", "1102"},
                     {"VLR_BASE_CALC_ICMS", "200,00"},
                     {"ALQ_ICMS", "18,00"},
                     {"VLR_ICMS", "36,00"},
                     {"COD_FCST_PIS", "50"},
                     {"COD_FCST_COFINS", "50"},
                     {"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FNCM", "73181500"}});
        const V chaveConta = {{"COD_FESTABELECIMENTO", kEstabImp},
                              {"COD_FDOCTO_EX", QString::number(NumeroConta)},
                              {"FLG_DOCTO_EX", "3"},
                              {"COD_FPARTICIPANTE", kParticipanteErp},
                              {"CHV_ESCRITA", "202403"}};
        V conta = chaveConta;
        conta.insert({{"FLG_IND_OPER", "1"},
                      {"FLG_EMITENTE", "0"},
                      {"COD_FMODELO", "06"},
                      {"COD_FSITUACAO", "00"},
                      {"NUM_SERIE", "1"},
                      {"NUM_DOCTO_EX", QString::number(NumeroConta)},
                      {"DTA_DOCTO_EX", "15032024"},
                      {"DTA_ENT_SAI_AQUIS_SERV", "15032024"},
                      {"VLR_DOCTO_EX", "100,00"},
                      {"DES_DOCTO_EX", "ENERGIA ELETRICA"},
                      {"VLR_SERVICO", "100,00"},
                      {"VLR_BASE_CALC_ICMS", "100,00"},
                      {"VLR_ICMS", "18,00"},
                      {"FLG_TIPO_CONSUMO", "01"},
                      {"FLG_TIPO_LIGACAO", "1"},
                      {"FLG_GRUPO_TENSAO", "01"}});
        V itemConta = chaveConta;
        itemConta.insert({{"COD_FDOCTO_EX_ITEM", "1"},
                          {"COD_FTIPO_ATIV_ITEM", "0"},
                          {"COD_FPRODUTO", "PRD1"},
                          {"QTD_ITEM", "1,00"},
                          {"UND_ITEM", "UN"},
                          {"VLR_ITEM", "100,00"},
                          {"COD_FCFOP", "5253"},
                          {"COD_FCST_ICMS", "000"},
                          {"VLR_BASE_CALC_ICMS", "100,00"},
                          {"ALQ_ICMS", "18,00"},
                          {"VLR_ICMS", "18,00"},
                          {"COD_FCST_PIS", "01"},
                          {"COD_FCST_COFINS", "01"}});
        Executar(QStringLiteral("INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, "
                                "cod_fecf, dta_registro, cod_fmodelo, num_fab_ecf, modelo_ecf, "
                                "flg_ativo, cnpj_licenca) VALUES ('%1', '%2', 1, '2024-01-02', "
                                "'2D', 'BE091010100011220481', 'IMPRESSORA FISCAL', 'S', '%3')")
                     .arg(kContribImp, kEstabImp, kLicencaImp));
        const QString coo = QString::number(NumeroCupom);
        const V reducao = {{"COD_FESTABELECIMENTO", kEstabImp},
                           {"MAPA_ID", "1"},
                           {"NUM_ECF", "1"},
                           {"DTA_REDUCAOZ", "07032024"},
                           {"NUM_CRO", "1"},
                           {"NUM_CRZ", "40"},
                           {"NUM_COO_INI", coo},
                           {"NUM_COO_FIN", coo},
                           {"VLR_GT_INI", "1000,00"},
                           {"VLR_GT_FIN", "1050,00"},
                           {"VLR_BRUTO", "50,00"},
                           {"VLR_ICMS_18", "50,00"},
                           {"VLR_IMPOSTO", "9,00"},
                           {"VLR_CONTABIL", "50,00"}};
        const V itemCupom = {{"COD_FESTABELECIMENTO", kEstabImp},
                             {"NUM_ECF", "1"},
                             {"NUM_CUPOM", coo},
                             {"DTA_MOVTO_ECF", "07032024"},
                             {"COD_FPRODUTO", "PRD1"},
                             {"COD_FBARRAS", "7891234567895"},
                             {"COD_FCST_PIS", "01"},
                             {"ALQ_PIS", "1,65"},
                             {"COD_FCST_COFINS", "01"},
                             {"ALQ_COFINS", "7,60"},
                             {"QTD_ITEM", "1,00"},
                             {"VLR_ITEM", "50,00"},
                             {"VLR_BC_PIS", "50,00"},
                             {"VLR_BC_COFINS", "50,00"},
                             {"UND_MVTO_ECF", "UN"},
                             {"VLR_PIS", "0,83"},
                             {"VLR_COFINS", "3,80"},
                             {"COD_FTIPO_ATIV_ITEM", "0"},
                             {"COD_FNCM", "73181500"},
                             {"COD_FCST_ICMS", "000"},
                             {"COD_FCFOP", "5102"},
                             {"ALQ_ICMS", "18,00"},
                             {"VLR_BC_ICMS", "50,00"},
                             {"VLR_ICMS", "9,00"}};
        const QStringList linhas = {
            QStringLiteral("ZQ00|%1|01032024|31032024|TARQUELO01").arg(t),
            reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
            reg(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", kParticipanteErp},
                                         {"NOM_PARTICIPANTE", "Fornecedor ERP"},
                                         {"COD_FPAIS", "1058"},
                                         {"COD_FMUNICIPIO", "3550308"},
                                         {"END_LOGR_PARTICIPANTE", "RUA G"},
                                         {"END_NUM_PARTICIPANTE", "20"},
                                         {"END_BAIRRO_PARTICIPANTE", "CENTRO"}}),
            reg(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                         {"COD_FPRODUTO", "PRD1"},
                                         {"DES_PRODUTO", "Parafuso"},
                                         {"COD_FNCM", "73181500"},
                                         {"UND_PRODUTO", "UN"}}),
            reg(QStringLiteral("ZQ05"), doc),
            reg(QStringLiteral("ZQ06"), item),
            reg(QStringLiteral("ZQ10"), conta),
            reg(QStringLiteral("ZQ11"), itemConta),
            reg(QStringLiteral("ZQ07"), reducao),
            reg(QStringLiteral("ZQ08"), itemCupom)};
        TesteArquivoErp::ImportarErp(c_.get(), Pasta(), kLicencaImp, kContribImp, linhas, kFim);
    }

    // An EFD ICMS/IPI file of the month read back: one entry invoice of a supplier of its own.
    void ArquivoEfdImportado(int Numero) {
        const QString corpo =
            QStringLiteral("352403") + QString::number(Numero).rightJustified(37, QLatin1Char('0'));
        const QStringList linhas = {
            QStringLiteral("|0000|017|0|01032024|31032024|EMPRESA TESTE|%1||SP||3550308|||A|1|")
                .arg(kEstabImp),
            QStringLiteral("|0001|0|"),
            QStringLiteral("|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||"
                           "CENTRO|"),
            QStringLiteral("|0190|UN|UNIDADE|"),
            QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|"),
            QStringLiteral("|0990|6|"),
            QStringLiteral("|C001|0|"),
            QStringLiteral("|C100|0|1|F01|55|00|1|%1|%2|10032024|12032024|300,00|0|0|0|300,00|9|"
                           "0|0|0|300,00|54,00|0|0|0|0|0|0|0|")
                .arg(QString::number(Numero), corpo + TDocumentosFiscais::Modulo11(corpo)),
            QStringLiteral("|C170|1|P1||1|UN|300,00|0|0|000|1102||300,00|18,00|54,00|0|0|0|0|50||"
                           "0|0|0|50|0|0|||0|50|0|0|||0|||"),
            QStringLiteral("|C990|4|"),
            QStringLiteral("|9999|0|")};
        ASSERT_NO_FATAL_FAILURE(TesteArquivoEfd::ImportarEfdIcms(
            c_.get(), Pasta() + QStringLiteral("efd_lido.txt"), kLicencaImp, kContribImp, linhas));
    }

    // An own NF-e of E to a company customer, imported from its XML.
    void NFePropria(int Numero) {
        TNFeXml n;
        n.nNF = Numero;
        n.Emissao = QDate(2024, 3, 15);
        n.Destinatario = kCliente;
        TItemXml item;
        item.cProd = QStringLiteral("VP-1");
        // Untaxed, as the fixture's totals carry no ICMS; an exit of an IPI taxpayer not taxed
        // by IPI either.
        item.ICMS = QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>");
        item.IPI = QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
        n.Itens = {item};
        importador_->ImportarXml(GravarXml(QStringLiteral("propria.xml"), TextoNFe(n)));
    }

    // A received NF-e of P with no earlier entry to follow: left staged, its items given their
    // entry taxation as the review does (goods for use, no credit), and integrated from the
    // staging list.
    void NFeRecebidaDaBandeja(int Numero) {
        TNFeEntrada n = Nota(Numero);
        n.Emissao = QDate(2024, 3, 5);
        Importar(n, QStringLiteral("bandeja.xml"));
        ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
        Executar(QStringLiteral(
            "update tab_edocto_fiscal_item set cod_fcfop = 2556, cod_fcst_icms = '090', "
            "vlr_icms_outros = vlr_item, cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = "
            "'49', cod_fcst_pis = 98, cod_fcst_cofins = 98, des_log_msg = null;"
            "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
        ASSERT_TRUE(IntegrarDaBandeja(Programa()));
    }

    // A received NF-e of P booked by the import itself, with the taxation of P's last entry (the
    // import looks for it in the year before the server's date, outside the month written).
    void NFeRecebidaEscriturada(int Numero) {
        const QDate mes = hoje_;
        hoje_ = c_->PegarDataServidorBD();
        Escriturar(TEntradaAnterior());
        hoje_ = mes;
        TNFeEntrada n = Nota(Numero);
        n.Emissao = QDate(2024, 3, 18);
        const QString chave = Importar(n, QStringLiteral("recebida.xml"));
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                         QStringLiteral("chv_nfe = '%1'").arg(chave)),
                  1)
            << Coluna(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item"))
                   .join('\n')
                   .toStdString();
    }

    // A CF-e SAT sale of E on 03/03/2024: one item taxed at 18 %.
    void CupomSat() {
        TesteCTeCFe::TCFeXml v;
        v.Emissao = QDate(2024, 3, 3);
        TesteCTeCFe::TItemCFe item;
        item.cProd = QStringLiteral("P1");
        item.cEAN = QStringLiteral("7891000100103");
        item.ICMS = QStringLiteral(
            "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>1.80</vICMS>"
            "</ICMS00>");
        v.Itens = {item};
        v.vICMS = QStringLiteral("1.80");
        GravarXml(QStringLiteral("cupom.xml"), TesteCTeCFe::TextoCFe(v));
        importador_->ImportaPastaXml(Pasta());
    }

    // A CT-e of carrier S for goods E sent, E taking the freight, issued on 14/03/2024.
    void CTe(int Numero) {
        Executar(TesteCTeCFe::TransportadorComCredencialCTe());
        TesteCTeCFe::TCTeXml c;
        c.nCT = Numero;
        c.Emissao = QDate(2024, 3, 14);
        GravarXml(QStringLiteral("frete.xml"), TesteCTeCFe::TextoCTe(c));
        importador_->ImportaPastaXml(Pasta());
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_ex"),
                         QStringLiteral("num_docto_ex = %1").arg(Numero)),
                  1)
            << Coluna(QStringLiteral("select des_log_msg from tab_edocto_fiscal"))
                   .join('\n')
                   .toStdString();
    }

    // An NFS-e export file of the month with a service E rendered to a company, imported as the
    // import window imports it.
    void NFSe(int Numero) {
        TesteArquivoNFS::TNFS n;
        n.Numero = Numero;
        n.Emissao = QStringLiteral("20240314100000");
        n.Prestador = kEstabImp;
        n.Tomador = TesteArquivoNFS::Terceiro(1);
        const QString caminho = Pasta() + QStringLiteral("nfse.txt");
        ASSERT_TRUE(TesteArquivoNFS::Gravar(caminho, TesteArquivoNFS::Arquivo({n})));
        TZQConector conector;
        conector.SetConexaoServidor(c_.get());
        TImportaExportaNFServico imp(c_.get());
        imp.SetTipoModeloIntegracaoNFS(tminV002);
        imp.CriarObjetos(kContribImp);
        imp.SetDataImp(TDateTime());
        imp.SetContribuinte(kContribImp);
        imp.SetNomeArquivo(caminho);
        imp.SetZQConector(&conector);
        imp.Setcnpj_licenca(kLicencaImp);
        imp.SetTipoArquivo(taTXT);
        imp.ImportarArquivo();
        EXPECT_FALSE(imp.VerificaImportacao());
        EXPECT_TRUE(imp.Gravar());
        EXPECT_TRUE(imp.MensagemFalha().isEmpty()) << imp.MensagemFalha().toStdString();
    }

    // The SINTEGRA file of the month of E; its lines.
    QStringList Sintegra() {
        TExportaSintegra exp(Programa());
        exp.SetCaminhoArquivo(pasta_.Caminho());
        exp.SetNomeArquivo(QStringLiteral("sintegra.txt"));
        exp.CodContribuinte = kContribImp;
        exp.CodEstabelecimento = kEstabImp;
        exp.DataInicial = kInicio;
        exp.DataFinal = kFim;
        exp.FlgGerarInventario = false;
        try {
            exp.ExportarArquivo();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemExcecao(e).toStdString();
            return {};
        }
        QFile f(exp.CaminhoCompleto());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The EFD file of the kind written for the month by the file driver; its lines.
    QStringList Escrever(TTipoProcessamentoSPED Tipo, const QString& Nome) {
        Programa();
        TExportaSPED d(DM_Dados->ConexaoServidor());
        d.SetCaminhoArquivo(pasta_.Caminho());
        d.SetNomeArquivo(Nome);
        d.TipoProcessamentoSPED = Tipo;
        d.DataInicial = kInicio;
        d.DataFinal = kFim;
        d.CodContribuinte = kContribImp;
        d.CodEstabelecimento = Tipo == tpsIcmsIpi ? kEstabImp : QString();
        d.CodContabilista = QStringLiteral("12345678901");
        d.Perfil = QStringLiteral("A");
        d.GeraECF = true;
        try {
            d.ExportarArquivo();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemExcecao(e).toStdString();
            return {};
        }
        QFile f(pasta_.Caminho() + Nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Nome.toStdString();
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What efd_verificar finds in the file beyond the writers' known findings.
    QStringList FaltasDoVerificador(const QString& Tipo, const QString& Nome) {
        const TResultadoFerramenta r = RodarFerramenta(
            "EFD_VERIFICAR", {QStringLiteral("--tipo"), Tipo, pasta_.Caminho() + Nome});
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        return FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita());
    }

    // The numbers of the documents in the book of the month (entries or exits).
    QStringList NumerosDoLivro(bool Entrada) {
        TResumoImpostos r(c_.get());
        TClientDataSet ds;
        const QString d1 = kInicio.toString(QStringLiteral("dd/MM/yyyy"));
        const QString d2 = kFim.toString(QStringLiteral("dd/MM/yyyy"));
        if (Entrada)
            r.CarregarLivroRegEnt(&ds, kContribImp, kEstabImp, kInicio, kFim, 0, false, 0,
                                  QString(), QString(), QString(), d1, d2, 0, 1, 0, true);
        else
            r.CarregarLivroRegSai(&ds, kContribImp, kEstabImp, kInicio, kFim, 1, false, 0,
                                  QString(), QString(), QStringLiteral("0"), d1, d2, 0, 1, 0, true);
        QStringList numeros;
        const TField* numero = ds.FindField(QStringLiteral("numero"));
        for (ds.First(); numero != nullptr && !ds.Eof(); ds.Next())
            numeros << QString::number(qint64(numero->AsFloat()));
        return numeros;
    }

    // The totals of an NF-e's ICMSTot group: those given, every other one 0.00.
    struct TTotaisNFe {
        const char* vBC = "0.00";
        const char* vICMS = "0.00";
        const char* vICMSDeson = "0.00";
        const char* vFCP = "0.00";
        const char* vBCST = "0.00";
        const char* vST = "0.00";
        const char* vFCPST = "0.00";
        const char* vProd = "0.00";
        const char* vFrete = "0.00";
        const char* vDesc = "0.00";
        const char* vNF = "0.00";
    };

    // The NF-e's text with its ICMSTot group holding the totals given.
    static QString ComTotais(QString Texto, const TTotaisNFe& T) {
        const QString totais =
            QStringLiteral(
                "<vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>%3</vICMSDeson><vFCP>%4</vFCP>"
                "<vBCST>%5</vBCST><vST>%6</vST><vFCPST>%7</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                "<vProd>%8</vProd><vFrete>%9</vFrete><vSeg>0.00</vSeg><vDesc>%10</vDesc><vII>0.00"
                "</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00"
                "</vCOFINS><vOutro>0.00</vOutro><vNF>%11</vNF>")
                .arg(QLatin1String(T.vBC), QLatin1String(T.vICMS), QLatin1String(T.vICMSDeson),
                     QLatin1String(T.vFCP), QLatin1String(T.vBCST), QLatin1String(T.vST),
                     QLatin1String(T.vFCPST), QLatin1String(T.vProd), QLatin1String(T.vFrete))
                .arg(QLatin1String(T.vDesc), QLatin1String(T.vNF));
        const qsizetype ini = Texto.indexOf(QStringLiteral("<ICMSTot>"));
        const qsizetype fim = Texto.indexOf(QStringLiteral("</ICMSTot>")) + 10;
        return Texto.replace(ini, fim - ini,
                             QStringLiteral("<ICMSTot>") + totais + QStringLiteral("</ICMSTot>"));
    }

    // An item's ICMS group taxed in full (CST 00) at the base, rate and tax given.
    static QString Icms00(const char* vBC, const char* pICMS, const char* vICMS) {
        return QStringLiteral(
                   "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>%2"
                   "</pICMS><vICMS>%3</vICMS></ICMS00>")
            .arg(QLatin1String(vBC), QLatin1String(pICMS), QLatin1String(vICMS));
    }

    // NF-e `nNF` the supplier issued on `emissao` to the importer: product ABC at 100,00 and at
    // 200,00, each under its ICMS group.
    static TNFeXml EntradaDeDoisItens(int nNF, const QDate& emissao, const QString& IcmsCem,
                                      const QString& IcmsDuzentos) {
        TNFeXml n;
        n.nNF = nNF;
        n.Emissao = emissao;
        n.Emitente = kFornecedorEnt;
        n.Destinatario = kEstabImp;
        TItemXml cem;
        cem.cProd = QStringLiteral("ABC");
        cem.ICMS = IcmsCem;
        TItemXml duzentos = cem;
        duzentos.vProd = QStringLiteral("200.00");
        duzentos.ICMS = IcmsDuzentos;
        n.Itens = {cem, duzentos};
        return n;
    }

    // The month's ICMS and IPI ledger computed, and the obligations the user registers for its
    // amounts to pay (E116, E250).
    void ApurarMes() {
        {
            TApuraEFDFiscal apuracao(kContribImp, kEstabImp, kInicio, kFim, Programa());
            apuracao.Processar();
        }
        Executar(
            EscritaEfdTeste::ObrigacoesDoMes(kContribImp, kInicio, kFim, kEstabImp, kLicencaImp));
    }

    // The C100, C170 and C190 lines of the file, each as its record and the fields at the
    // positions given (a record given no positions: its whole line).
    static QStringList DocumentosC(const QStringList& Linhas, std::initializer_list<int> C100,
                                   std::initializer_list<int> C170,
                                   std::initializer_list<int> C190) {
        QStringList r;
        for (const QString& l : Registros(Linhas, {QStringLiteral("C100"), QStringLiteral("C170"),
                                                   QStringLiteral("C190")})) {
            const QString reg = l.mid(1, 4);
            const std::initializer_list<int> campos = reg == QLatin1String("C100")   ? C100
                                                      : reg == QLatin1String("C170") ? C170
                                                                                     : C190;
            r << (campos.size() == 0 ? l : reg + QLatin1Char('|') + Campos(l, campos));
        }
        return r;
    }

    // The month's entry book, a line per row with the columns given joined by '|'.
    QStringList LivroDeEntradas(std::initializer_list<const char*> Colunas) {
        TResumoImpostos r(c_.get());
        TClientDataSet ds;
        const QString d1 = kInicio.toString(QStringLiteral("dd/MM/yyyy"));
        const QString d2 = kFim.toString(QStringLiteral("dd/MM/yyyy"));
        r.CarregarLivroRegEnt(&ds, kContribImp, kEstabImp, kInicio, kFim, 0, false, 0, QString(),
                              QString(), QString(), d1, d2, 0, 1, 0, true);
        QStringList livro;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList linha;
            for (const char* c : Colunas)
                linha << ds.FieldByName(QLatin1String(c))->AsString();
            livro << linha.join(QLatin1Char('|'));
        }
        return livro;
    }

    std::unique_ptr<TProgramaBanco> programa_;
    PastaTemporaria pasta_;
};

TEST_F(MesCompletoNoEfd, CadaCaminhoChegaAosArquivosEAosLivros) {
    DocumentoDaJanela(101);
    ArquivoDoErp(201, 601, 801);
    ArquivoEfdImportado(301);
    NFePropria(401);
    NFeRecebidaDaBandeja(501);
    NFeRecebidaEscriturada(502);
    CupomSat();
    CTe(123);
    NFSe(701);
    ASSERT_FALSE(HasFatalFailure());

    // No source said a document is late: every one is stored as a document of its period.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(cod_fsistema, ' ', num_docto_fiscal) from "
                                    "tab_fdocto_fiscal where flg_docto_extemporaneo <> 'N'")),
              QStringList());
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("chv_escrita = 202403")),
              7);
    EXPECT_EQ(Coluna(QStringLiteral("select num_docto_ex from tab_fdocto_ex where chv_escrita = "
                                    "202403 and flg_docto_extemporaneo = 'N' order by 1")),
              QStringList({QStringLiteral("123"), QStringLiteral("601")}));

    const TDocumentoDoMes documentos[] = {
        {"janela", QStringLiteral("101"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"arquivo do ERP", QStringLiteral("201"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"conta de energia própria", QStringLiteral("601"), QStringLiteral("C500"), QString()},
        {"EFD importada", QStringLiteral("301"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"NF-e própria", QStringLiteral("401"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"NF-e da bandeja", QStringLiteral("501"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"NF-e escriturada", QStringLiteral("502"), QStringLiteral("C100"), QStringLiteral("C100")},
        {"CF-e SAT", QString(), QStringLiteral("C800"), QStringLiteral("C860")},
        {"redução Z do ECF", QStringLiteral("40"), QStringLiteral("C405"), QStringLiteral("C405")},
        {"cupom do ECF", QStringLiteral("801"), QStringLiteral("C460"), QString()},
        {"totalizador do ECF", QStringLiteral("01T1800"), QStringLiteral("C420"), QString()},
        {"item do cupom do ECF", QStringLiteral("000"), QStringLiteral("C470"), QString()},
        {"resumo do ECF", QStringLiteral("5102"), QStringLiteral("C490"), QString()},
        {"PIS do ECF", QStringLiteral("01"), QString(), QStringLiteral("C481")},
        {"COFINS do ECF", QStringLiteral("01"), QString(), QStringLiteral("C485")},
        {"CT-e", QStringLiteral("123"), QStringLiteral("D100"), QStringLiteral("D100")},
        {"NFS-e", QStringLiteral("701"), QString(), QStringLiteral("A100")},
    };
    // The month's ICMS and IPI ledger, which E110 and E520 carry.
    {
        TApuraEFDFiscal apuracao(kContribImp, kEstabImp, kInicio, kFim, Programa());
        apuracao.Processar();
    }
    const QStringList icmsIpi = Escrever(tpsIcmsIpi, QStringLiteral("icms_ipi.txt"));
    const QStringList contribuicoes = Escrever(tpsPisCofins, QStringLiteral("contribuicoes.txt"));
    for (const TDocumentoDoMes& d : documentos) {
        SCOPED_TRACE(d.Caminho);
        if (!d.RegistroIcmsIpi.isEmpty()) {
            EXPECT_TRUE(TemRegistro(icmsIpi, d.RegistroIcmsIpi, d.Numero));
        }
        if (!d.RegistroContribuicoes.isEmpty()) {
            EXPECT_TRUE(TemRegistro(contribuicoes, d.RegistroContribuicoes, d.Numero));
        }
    }
    // The own bill is no C500 of EFD Contribuições: its day's consolidation of issued bills,
    // with the PIS and COFINS of its item's situation.
    EXPECT_FALSE(TemRegistro(contribuicoes, QStringLiteral("C500"), QStringLiteral("601")));
    EXPECT_TRUE(TemRegistro(contribuicoes, QStringLiteral("C600"), QStringLiteral("15032024")));
    EXPECT_TRUE(TemRegistro(contribuicoes, QStringLiteral("C601"), QStringLiteral("01")));
    EXPECT_TRUE(TemRegistro(contribuicoes, QStringLiteral("C605"), QStringLiteral("01")));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("II"), QStringLiteral("icms_ipi.txt")),
              QStringList());
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("PC"), QStringLiteral("contribuicoes.txt")),
              QStringList());

    // The books: the invoices and the CT-e (outside the ICMS base) of entry; the own NF-e, the
    // own bill and the coupon of exit.
    const QStringList entradas = NumerosDoLivro(true);
    for (const char* numero : {"101", "201", "301", "501", "502", "123"})
        EXPECT_TRUE(entradas.contains(QLatin1String(numero))) << numero;
    const QStringList saidas = NumerosDoLivro(false);
    // The coupon printer's day in the exit book by its first COO.
    for (const char* numero : {"401", "601", "4321", "801"})
        EXPECT_TRUE(saidas.contains(QLatin1String(numero))) << numero;

    // SINTEGRA: each invoice in record 50 (number at 46-51) and its item in record 54 (22-27).
    const QStringList sintegra = Sintegra();
    for (const char* numero : {"101", "201", "301", "401", "501", "502"}) {
        SCOPED_TRACE(numero);
        const QString n = QString::fromLatin1(numero).rightJustified(6, QLatin1Char('0'));
        const auto tem = [&](const char* Tipo, int Inicio) {
            for (const QString& l : sintegra)
                if (l.startsWith(QLatin1String(Tipo)) && l.mid(Inicio - 1, 6) == n)
                    return true;
            return false;
        };
        EXPECT_TRUE(tem("50", 46));
        EXPECT_TRUE(tem("54", 22));
    }
}

// The poverty fund in the EFD ICMS/IPI file. An own NF-e of three groups: 5102 at 18 % with FCP
// 2,00 on ICMS 18,00; 5403 at 18 % with ICMS 36,00, ST 9,00 and FCP-ST 5,00; 5102 at 12 % without
// FCP. A received NF-e of two items: one credited at 18 % with FCP 2,00, one exempt whose relief
// of 18,00 the NF-e takes off its total. C190 VL_ICMS and VL_ICMS_ST carry the FCP and FCP-ST,
// each detailed in its C191 (counted in block 9); C100 agrees with its C190; the relieved item's
// C170 carries its abatement; E110 counts the ICMS with its FCP; the verifier finds nothing.
TEST_F(MesCompletoNoEfd, FcpEAbatimentoNoArquivoIcmsIpi) {
    {
        TNFeXml n;
        n.nNF = 901;
        n.Emissao = QDate(2024, 3, 15);
        n.Destinatario = kCliente;
        TItemXml fcp;
        fcp.cProd = QStringLiteral("VP-1");
        fcp.IPI = QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
        fcp.ICMS = QStringLiteral(
            "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00"
            "</pICMS><vICMS>18.00</vICMS><pFCP>2.00</pFCP><vFCP>2.00</vFCP></ICMS00>");
        TItemXml st = fcp;
        st.CFOP = QStringLiteral("5403");
        st.vProd = QStringLiteral("200.00");
        st.ICMS = QStringLiteral(
            "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>200.00</vBC><pICMS>18.00"
            "</pICMS><vICMS>36.00</vICMS><modBCST>4</modBCST><vBCST>250.00</vBCST><pICMSST>18.00"
            "</pICMSST><vICMSST>9.00</vICMSST><vBCFCPST>250.00</vBCFCPST><pFCPST>2.00</pFCPST>"
            "<vFCPST>5.00</vFCPST></ICMS10>");
        TItemXml semFcp = fcp;
        semFcp.vProd = QStringLiteral("50.00");
        semFcp.ICMS = Icms00("50.00", "12.00", "6.00");
        n.Itens = {fcp, st, semFcp};
        importador_->ImportarXml(
            GravarXml(QStringLiteral("fcp.xml"), ComTotais(TextoNFe(n), {.vBC = "350.00",
                                                                         .vICMS = "60.00",
                                                                         .vFCP = "2.00",
                                                                         .vBCST = "250.00",
                                                                         .vST = "9.00",
                                                                         .vFCPST = "5.00",
                                                                         .vProd = "350.00",
                                                                         .vNF = "364.00"})));
    }
    {
        TNFeXml n;
        n.nNF = 902;
        n.Emissao = QDate(2024, 3, 6);
        n.Emitente = kFornecedorEnt;
        n.Destinatario = kEstabImp;
        TItemXml fcp;
        fcp.cProd = QStringLiteral("ABC");
        fcp.ICMS = QStringLiteral(
            "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00"
            "</pICMS><vICMS>18.00</vICMS><pFCP>2.00</pFCP><vFCP>2.00</vFCP></ICMS00>");
        TItemXml desonerado = fcp;
        desonerado.ICMS = QStringLiteral(
            "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>18.00</vICMSDeson><motDesICMS>7"
            "</motDesICMS><indDeduzDeson>1</indDeduzDeson></ICMS40>");
        n.Itens = {fcp, desonerado};
        importador_->ImportarXml(GravarXml(QStringLiteral("abatimento.xml"),
                                           ComTotais(TextoNFe(n), {.vBC = "100.00",
                                                                   .vICMS = "18.00",
                                                                   .vICMSDeson = "18.00",
                                                                   .vFCP = "2.00",
                                                                   .vProd = "200.00",
                                                                   .vNF = "182.00"})));
        ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
        // The entry taxation as the review gives it: the NF-e's CSTs, rates and ICMS, credited.
        Executar(QStringLiteral(
            "update tab_edocto_fiscal_item set cod_fcst_icms = cod_fcst_icms_dif, cod_fcfop = "
            "1102, alq_icms = alq_icms_dif, vlr_base_calc_icms = vlr_base_calc_icms_dif, "
            "vlr_icms = vlr_icms_dif, cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = '49', "
            "cod_fcst_pis = 98, cod_fcst_cofins = 98, des_log_msg = null;"
            "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
        ASSERT_TRUE(IntegrarDaBandeja(Programa()));
    }
    ASSERT_FALSE(HasFatalFailure());
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    ApurarMes();
    const QStringList linhas = Escrever(tpsIcmsIpi, QStringLiteral("fcp.txt"));
    const auto registros = [&linhas](const QStringList& Codigos) {
        return Registros(linhas, Codigos);
    };
    const auto campos = Campos;
    // Each document's block of lines, the blocks in entry-then-exit order: the file lists the
    // period's documents in the order the server reads them, which its statistics decide.
    QList<QStringList> blocos;
    for (const QString& l : registros({QStringLiteral("C100"), QStringLiteral("C170"),
                                       QStringLiteral("C190"), QStringLiteral("C191")})) {
        const QString reg = l.mid(1, 4);
        if (reg == QLatin1String("C100") || blocos.isEmpty())
            blocos.append(QStringList());
        QStringList& documentos = blocos.last();
        if (reg == QLatin1String("C100"))
            // IND_OPER, NUM_DOC, VL_DOC, VL_ABAT_NT, VL_ICMS, VL_ICMS_ST
            documentos << campos(l, {1, 2, 8, 12, 15, 22, 24});
        else if (reg == QLatin1String("C170"))
            // NUM_ITEM, CST_ICMS, VL_ICMS, VL_ABAT_NT
            documentos << campos(l, {1, 2, 10, 15, 38});
        else
            documentos << l;
    }
    std::sort(blocos.begin(), blocos.end());
    QStringList documentos;
    for (const QStringList& b : blocos)
        documentos += b;
    EXPECT_EQ(
        documentos,
        QStringList({
            QStringLiteral("C100|0|902|182,00|18,00|20,00|0,00"),
            QStringLiteral("C170|1|000|20,00|"),
            QStringLiteral("C170|2|040|0,00|18,00"),
            QStringLiteral("|C190|000|1102|18,00|100,00|100,00|20,00|0,00|0,00|0,00|0,00||"),
            QStringLiteral("|C191|2,00|0,00|0,00|"),
            QStringLiteral("|C190|040|1102|0,00|82,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
            QStringLiteral("C100|1|901|364,00|0,00|62,00|14,00"),
            QStringLiteral("|C190|000|5102|12,00|50,00|50,00|6,00|0,00|0,00|0,00|0,00||"),
            QStringLiteral("|C190|000|5102|18,00|100,00|100,00|20,00|0,00|0,00|0,00|0,00||"),
            QStringLiteral("|C191|2,00|0,00|0,00|"),
            QStringLiteral("|C190|010|5403|18,00|214,00|200,00|36,00|250,00|14,00|0,00|0,00||"),
            QStringLiteral("|C191|0,00|5,00|0,00|"),
        }));
    EXPECT_EQ(registros({QStringLiteral("9900")}).filter(QStringLiteral("|C191|")),
              QStringList{QStringLiteral("|9900|C191|3|")});
    // The ledger: the exit's ICMS with its FCP debited, the entry's credited.
    const QStringList e110 = registros({QStringLiteral("E110")});
    ASSERT_EQ(e110.size(), 1);
    EXPECT_EQ(campos(e110.first(), {2, 6}), QStringLiteral("62,00|20,00"));
    // The ST ledger of the buyer's state (PR): the ST retained with its FCP-ST, as C190 gives
    // it.
    const QStringList e210 = registros({QStringLiteral("E210")});
    EXPECT_EQ(registros({QStringLiteral("E200"), QStringLiteral("E210")}).first(2),
              QStringList({QStringLiteral("|E200|PR|01032024|31032024|"),
                           QStringLiteral("|E210|1|0,00|0,00|0,00|0,00|0,00|14,00|0,00|0,00|"
                                          "14,00|0,00|14,00|0,00|0,00|")}));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("II"), QStringLiteral("fcp.txt")), QStringList());
    // The month's layout version has C191 (013 on).
    const QStringList abertura = registros({QStringLiteral("0000")});
    ASSERT_EQ(abertura.size(), 1);
    EXPECT_GE(abertura.first().split(QLatin1Char('|')).value(2).toInt(), 13);
}

// A received NF-e whose discount is on its header alone (vDesc 30,00 on items of 100,00 and
// 200,00, none of them carrying one): staged, it is valid and integrated whole; the booked
// document takes the discount off its value, the entry book counts it at that value, C100 carries
// the discount and C170 none, C190 shares it among the items, both files pass the verifier.
TEST_F(MesCompletoNoEfd, DescontoSoNaCapaChegaAoMes) {
    const TNFeXml n = EntradaDeDoisItens(903, QDate(2024, 3, 7), Icms00("90.00", "18.00", "16.20"),
                                         Icms00("180.00", "18.00", "32.40"));
    const QString texto = ComTotais(
        TextoNFe(n),
        {.vBC = "270.00", .vICMS = "48.60", .vProd = "300.00", .vDesc = "30.00", .vNF = "270.00"});
    importador_->ImportarXml(GravarXml(QStringLiteral("desconto.xml"), texto));
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_merc_serv, vlr_desconto, "
                                   "vlr_docto_fiscal, flg_status_integracao, des_log_msg) from "
                                   "tab_edocto_fiscal")),
              QStringLiteral("300.00|30.00|270.00|0"));
    // The entry taxation as the review gives it: the NF-e's ICMS credited, PIS and COFINS
    // credited on the items' value net of the discount.
    Executar(QStringLiteral(
        "update tab_edocto_fiscal_item set cod_fcst_icms = cod_fcst_icms_dif, cod_fcfop = 1102, "
        "alq_icms = alq_icms_dif, vlr_base_calc_icms = vlr_base_calc_icms_dif, vlr_icms = "
        "vlr_icms_dif, cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = '49', cod_fcst_pis = "
        "50, cod_fcst_cofins = 50, vlr_base_calc_pis = vlr_item * 0.9, alq_pis = 1.65, vlr_pis = "
        "round(vlr_item * 0.9 * 0.0165, 2), vlr_base_calc_cofins = vlr_item * 0.9, alq_cofins = "
        "7.6, vlr_cofins = round(vlr_item * 0.9 * 0.076, 2), des_log_msg = null;"
        "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
    ASSERT_TRUE(IntegrarDaBandeja(Programa()));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', num_docto_fiscal, vlr_merc_serv, "
                                   "vlr_desconto, vlr_docto_fiscal, vlr_icms, vlr_pis, vlr_cofins) "
                                   "from tab_fdocto_fiscal")),
              QStringLiteral("903|300.00|30.00|270.00|48.60|4.46|20.52"));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    ApurarMes();
    const auto registros = Registros;
    const auto campos = Campos;
    const QStringList icmsIpi = Escrever(tpsIcmsIpi, QStringLiteral("desconto_ii.txt"));
    // C100: NUM_DOC, VL_DOC, VL_DESC, VL_MERC, VL_BC_ICMS, VL_ICMS; C170: NUM_ITEM, VL_ITEM,
    // VL_DESC, CST_ICMS, VL_BC_ICMS, VL_ICMS; C190 whole
    const QStringList documento =
        DocumentosC(icmsIpi, {8, 12, 14, 16, 21, 22}, {2, 7, 8, 10, 13, 15}, {});
    EXPECT_EQ(documento,
              QStringList({
                  QStringLiteral("C100|903|270,00|30,00|300,00|270,00|48,60"),
                  QStringLiteral("C170|1|100,00|10,00|000|90,00|16,20"),
                  QStringLiteral("C170|2|200,00|20,00|000|180,00|32,40"),
                  QStringLiteral("|C190|000|1102|18,00|270,00|270,00|48,60|0,00|0,00|0,00|0,00||"),
              }));
    const QStringList e110 = registros(icmsIpi, {QStringLiteral("E110")});
    ASSERT_EQ(e110.size(), 1);
    // VL_TOT_CREDITOS
    EXPECT_EQ(campos(e110.first(), {6}), QStringLiteral("48,60"));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("II"), QStringLiteral("desconto_ii.txt")),
              QStringList());

    const QStringList contribuicoes = Escrever(tpsPisCofins, QStringLiteral("desconto_pc.txt"));
    QStringList pisCofins;
    for (const QString& l : registros(contribuicoes, {QStringLiteral("C100")}))
        // NUM_DOC, VL_DOC, VL_DESC, VL_MERC, VL_PIS, VL_COFINS
        pisCofins << campos(l, {1, 8, 12, 14, 16, 26, 27});
    for (const QString& l : registros(contribuicoes, {QStringLiteral("C170")}))
        // NUM_ITEM, VL_ITEM, VL_DESC, CST_PIS, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS
        pisCofins << campos(l, {1, 2, 7, 8, 25, 26, 30, 32, 36});
    EXPECT_EQ(pisCofins, QStringList({
                             QStringLiteral("C100|903|270,00|30,00|300,00|4,46|20,52"),
                             QStringLiteral("C170|1|100,00|10,00|50|90,00|1,49|90,00|6,84"),
                             QStringLiteral("C170|2|200,00|20,00|50|180,00|2,97|180,00|13,68"),
                         }));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("PC"), QStringLiteral("desconto_pc.txt")),
              QStringList());

    // The entry book: the document at its value net of the discount.
    const QStringList livro =
        LivroDeEntradas({"NUMERO", "CFOP", "VLR_CONTABIL", "VLR_OPER", "IMPOSTO"});
    EXPECT_EQ(livro, QStringList{QStringLiteral("903|1102|270|270|48,6")});
}

// A received NF-e of two items at two ICMS rates (100,00 at 12% and 200,00 at 18%) whose
// discount (30,00) and freight (15,00) are on its header alone, reviewed as the staged item
// editor does it: each item's entry taxation recomputed on its value net of its share of the
// discount, its share of the freight added (10,00 and 5,00; 20,00 and 10,00). Stored, integrated
// and written, the shares add up to the header in C170, C190 carries each rate's value and base,
// the ledger its credits and the entry book the same amounts.
TEST_F(MesCompletoNoEfd, DescontoEFreteDaCapaNosItensRevistos) {
    const TNFeXml n = EntradaDeDoisItens(904, QDate(2024, 3, 8), Icms00("95.00", "12.00", "11.40"),
                                         Icms00("190.00", "18.00", "34.20"));
    const QString texto = ComTotais(TextoNFe(n), {.vBC = "285.00",
                                                  .vICMS = "45.60",
                                                  .vProd = "300.00",
                                                  .vFrete = "15.00",
                                                  .vDesc = "30.00",
                                                  .vNF = "285.00"});
    importador_->ImportarXml(GravarXml(QStringLiteral("desconto_frete.xml"), texto));
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_merc_serv, vlr_desconto, vlr_frete, "
                                   "vlr_docto_fiscal) from tab_edocto_fiscal")),
              QStringLiteral("300.00|30.00|15.00|285.00"));

    // The review: the document's items as the item editor's list reads them, each one's entry
    // taxation chosen and recomputed by the editor's calculators, the document saved.
    auto staged = TClasseNegocio::Novo<TEDoctoFiscal>(Programa());
    staged->Setcnpj_licenca(kLicencaImp);
    staged->cod_fcontribuinte = kContribImp;
    TClientDataSet chave;
    Programa()->AbrirSQL(
        QStringLiteral("select cod_festabelecimento, cod_fparticipante, cod_fsistema, "
                       "flg_docto_fiscal, chv_escrita, cod_edocto_fiscal from tab_edocto_fiscal"),
        chave);
    staged->cod_festabelecimento =
        chave.FieldByName(QStringLiteral("cod_festabelecimento"))->AsString();
    staged->cod_fparticipante = chave.FieldByName(QStringLiteral("cod_fparticipante"))->AsString();
    staged->cod_fsistema = chave.FieldByName(QStringLiteral("cod_fsistema"))->AsString();
    staged->Setflg_docto_fiscal(chave.FieldByName(QStringLiteral("flg_docto_fiscal"))->AsString());
    staged->chv_escrita = chave.FieldByName(QStringLiteral("chv_escrita"))->AsInteger();
    staged->cod_edocto_fiscal = chave.FieldByName(QStringLiteral("cod_edocto_fiscal"))->AsInteger();
    staged->LerComListas({staged->ListaEDoctoFiscalItem()});
    TClientDataSet& itens = *staged->ListaEDoctoFiscalItem()->DataSetControle();
    ASSERT_EQ(itens.RecordCount(), 2);
    TCalculoImposto icms(Programa());
    TCalculoPISCOFINS pisCofins(Programa());
    for (itens.First(); !itens.Eof(); itens.Next()) {
        staged->ListaEDoctoFiscalItem()->AlterarFilho();
        const bool primeiro =
            itens.FieldByName(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"))->AsInteger() == 1;
        for (const auto& [campo, valor] : QList<std::pair<const char*, QVariant>>{
                 {"COD_FCFOP", 1102},
                 {"COD_FNATUREZA_OPERACAO", QStringLiteral("COMPRA")},
                 {"COD_FCST_ICMS", QStringLiteral("000")},
                 {"ALQ_ICMS", primeiro ? 12.0 : 18.0},
                 {"VLR_BASE_CALC_ICMS", 0.0},
                 {"VLR_ICMS", 0.0},
                 {"COD_FCST_IPI", QStringLiteral("49")},
                 {"COD_FCST_PIS", 50},
                 {"COD_FCST_COFINS", 50},
                 {"DES_LOG_MSG", QVariant()}})
            itens.FieldByName(QLatin1String(campo))->SetValue(valor);
        const QString sistema = itens.FieldByName(QStringLiteral("COD_FSISTEMA"))->AsString();
        RecalculoItem::ICMS(icms, itens, sistema);
        RecalculoItem::PISCOFINS(pisCofins, itens, sistema, 1.65, 7.6, true, true);
        itens.Post();
    }
    staged->SetFlgControlaTransacao(true);
    staged->Alterar();
    Executar(
        QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2', "
                       "des_log_msg = null; update tab_edocto_fiscal_item set des_log_msg "
                       "= null"));
    ASSERT_TRUE(IntegrarDaBandeja(Programa()));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    // The items' bases: their values net of their discount shares, their freight shares added.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat_ws('|', vlr_item, "
                                   "vlr_base_calc_icms, vlr_icms, vlr_base_calc_pis, vlr_pis, "
                                   "vlr_cofins), ';' order by cod_fdocto_fiscal_item) from "
                                   "tab_fdocto_fiscal_item")),
              QStringLiteral("100.00|95.00|11.40|95.00|1.57|7.22;"
                             "200.00|190.00|34.20|190.00|3.13|14.44"));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    ApurarMes();
    const QStringList icmsIpi = Escrever(tpsIcmsIpi, QStringLiteral("desconto_frete_ii.txt"));
    // C100: NUM_DOC, VL_DOC, VL_DESC, VL_MERC, VL_FRT, VL_BC_ICMS, VL_ICMS; C170: NUM_ITEM,
    // VL_ITEM, VL_DESC, CST_ICMS, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS; C190: CST_ICMS, CFOP, ALIQ_ICMS,
    // VL_OPR, VL_BC_ICMS, VL_ICMS
    const QStringList documento = DocumentosC(icmsIpi, {8, 12, 14, 16, 18, 21, 22},
                                              {2, 7, 8, 10, 13, 14, 15}, {2, 3, 4, 5, 6, 7});
    EXPECT_EQ(documento, QStringList({
                             QStringLiteral("C100|904|285,00|30,00|300,00|15,00|285,00|45,60"),
                             QStringLiteral("C170|1|100,00|10,00|000|95,00|12,00|11,40"),
                             QStringLiteral("C170|2|200,00|20,00|000|190,00|18,00|34,20"),
                             QStringLiteral("C190|000|1102|12,00|95,00|95,00|11,40"),
                             QStringLiteral("C190|000|1102|18,00|190,00|190,00|34,20"),
                         }));
    const QStringList e110 = Registros(icmsIpi, {QStringLiteral("E110")});
    ASSERT_EQ(e110.size(), 1);
    // VL_TOT_CREDITOS
    EXPECT_EQ(Campos(e110.first(), {6}), QStringLiteral("45,60"));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("II"), QStringLiteral("desconto_frete_ii.txt")),
              QStringList());

    // The entry book: one line per rate, at the items' values as C190 gives them.
    const QStringList livro =
        LivroDeEntradas({"NUMERO", "CFOP", "VLR_CONTABIL", "VLR_OPER", "IMPOSTO"});
    EXPECT_EQ(livro, QStringList({QStringLiteral("904|1102|95|95|11,4"),
                                  QStringLiteral("904|1102|190|190|34,2")}));
}

// A goods entry typed in the document window, two items (100,00 at 12% and 200,00 at 18%), its
// discount (30,00) and freight (15,00) on the header alone and the items' ICMS bases typed net
// of their shares (95,00 and 190,00). The header's freight is then corrected to 30,00 and the
// document saved with its items untouched: the items keep the bases typed, their accounting
// values (C190's VL_OPR, the book's) take the new freight shares (10,00 and 20,00), the rest
// outside the base goes to their other ICMS, and C170's discounts still add up to the header.
TEST_F(MesCompletoNoEfd, FreteDaCapaCorrigidoSemTocarOsItens) {
    auto d =
        TesteEntradaXml::DocumentoDaJanela(c_.get(), 905, QDate(2024, 3, 9), QDate(2024, 3, 9));
    d->chv_escrita = 202403;
    d->flg_docto_extemporaneo = QStringLiteral("N");
    d->vlr_desconto = 30.0;
    d->vlr_frete = 15.0;
    TListaFilhos* lista = d->ListaDoctoFiscalItem();
    for (int n = 1; n <= 2; ++n) {
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        const double aliquota = n == 1 ? 12.0 : 18.0;
        for (const auto& [campo, valor] :
             QList<std::pair<const char*, QVariant>>{{"COD_FDOCTO_FISCAL_ITEM", n},
                                                     {"COD_FPRODUTO", kProdutoEnt},
                                                     {"COD_FTIPO_ATIV_ITEM", 0},
                                                     {"QTD_ITEM", 1.0},
                                                     {"UND_ITEM", QStringLiteral("UN")},
                                                     {"VLR_ITEM", n * 100.0},
                                                     {"COD_FCST_ICMS", QStringLiteral("000")},
                                                     {"COD_FCFOP", 2102},
                                                     {"VLR_BASE_CALC_ICMS", n * 95.0},
                                                     {"ALQ_ICMS", aliquota},
                                                     {"VLR_ICMS", n * 95.0 * aliquota / 100.0},
                                                     {"COD_FCST_IPI", QStringLiteral("49")},
                                                     {"COD_FCST_PIS", 50},
                                                     {"COD_FCST_COFINS", 50},
                                                     {"COD_FNCM", QStringLiteral("73181500")},
                                                     {"COD_FTIPI", 0},
                                                     {"COD_FPLANO_CONTAS", 0}})
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    d->TotalizarMercadorias();
    d->Incluir();
    const QString itens = QStringLiteral(
        "select string_agg(concat_ws('|', vlr_base_calc_icms, vlr_icms, vlr_icms_outros), ';' "
        "order by cod_fdocto_fiscal_item) from tab_fdocto_fiscal_item");
    EXPECT_EQ(Valor(itens), QStringLiteral("95.00|11.40|0.00;190.00|34.20|0.00"));

    // The header corrected as the window saves it: the document read with its items, the
    // header's freight changed, the goods totalled, the items left as they were.
    auto corrigido = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
    corrigido->Setcnpj_licenca(kLicencaImp);
    corrigido->cod_fcontribuinte = d->cod_fcontribuinte;
    corrigido->cod_festabelecimento = d->cod_festabelecimento;
    corrigido->Setflg_docto_fiscal(d->flg_docto_fiscal());
    corrigido->cod_fparticipante = d->cod_fparticipante;
    corrigido->cod_fsistema = d->cod_fsistema;
    corrigido->chv_escrita = d->chv_escrita;
    corrigido->cod_fdocto_fiscal = d->cod_fdocto_fiscal;
    corrigido->Ler();
    corrigido->ListaDoctoFiscalItem()->LerFilhos();
    ASSERT_EQ(corrigido->ListaDoctoFiscalItem()->DataSetControle()->RecordCount(), 2);
    corrigido->vlr_frete = 30.0;
    corrigido->TotalizarMercadorias();
    corrigido->Alterar();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_merc_serv, vlr_desconto, vlr_frete, "
                                   "vlr_docto_fiscal) from tab_fdocto_fiscal")),
              QStringLiteral("300.00|30.00|30.00|300.00"));
    EXPECT_EQ(Valor(itens), QStringLiteral("95.00|11.40|5.00;190.00|34.20|10.00"));

    ApurarMes();
    const QStringList icmsIpi = Escrever(tpsIcmsIpi, QStringLiteral("frete_corrigido_ii.txt"));
    // C100: NUM_DOC, VL_DOC, VL_DESC, VL_MERC, VL_FRT, VL_BC_ICMS, VL_ICMS; C170: NUM_ITEM,
    // VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS; C190: ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS
    const QStringList documento =
        DocumentosC(icmsIpi, {8, 12, 14, 16, 18, 21, 22}, {2, 7, 8, 13, 15}, {4, 5, 6, 7});
    EXPECT_EQ(documento, QStringList({
                             QStringLiteral("C100|905|300,00|30,00|300,00|30,00|285,00|45,60"),
                             QStringLiteral("C170|1|100,00|10,00|95,00|11,40"),
                             QStringLiteral("C170|2|200,00|20,00|190,00|34,20"),
                             QStringLiteral("C190|12,00|100,00|95,00|11,40"),
                             QStringLiteral("C190|18,00|200,00|190,00|34,20"),
                         }));
    EXPECT_EQ(FaltasDoVerificador(QStringLiteral("II"), QStringLiteral("frete_corrigido_ii.txt")),
              QStringList());

    const QStringList livro =
        LivroDeEntradas({"NUMERO", "VLR_CONTABIL", "VLR_OPER", "IMPOSTO", "OUTRAS"});
    // Each rate's line at the item's accounting value, and its line of the other ICMS.
    EXPECT_EQ(livro, QStringList({QStringLiteral("905|100|95|11,4|0"),
                                  QStringLiteral("905|200|190|34,2|0"),
                                  QStringLiteral("905|0|0|0|5"), QStringLiteral("905|0|0|0|10")}));
}

}  // namespace MesCompletoNoEfdTeste
