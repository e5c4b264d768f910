#pragma once

// What the tests of received NF-e share: the taxpayer T and its establishment E (the
// recipient) of the import fixture, a supplier S of another state, a product P with its unit and
// a credential tying S's code "ABC" to P, booked entries of P written straight into the fiscal
// documents, and NF-e texts of S written from the published 4.00 layout.

#include <gtest/gtest.h>
#include <QDate>
#include <QList>
#include <QString>

#include "TesteImportaXml.h"
#include "U_ClasseNegocio.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_IntegracaoStaging.h"

namespace TesteEntradaXml {

using namespace TesteImportaXml;

inline const QString kFornecedorEnt = QStringLiteral("11222333000181");
inline const QString kProdutoEnt = QStringLiteral("P-001");
inline const QString kAjusteEnt = QStringLiteral("SP90090104");

// An entry of E from S on a printed invoice (model 01, series 1) as the document window starts
// it, no items yet: number `numero`, issued on `emissao` and entered on `entrada`.
inline TNegocioPtr<TDoctoFiscal> DocumentoDaJanela(TConexaoServidor* c, int numero,
                                                   const QDate& emissao, const QDate& entrada) {
    auto d = TClasseNegocio::Novo<TDoctoFiscal>(c);
    d->Setcnpj_licenca(kLicencaImp);
    d->cod_fcontribuinte = kContribImp;
    d->cod_festabelecimento = kEstabImp;
    d->Setflg_docto_fiscal(QStringLiteral("2"));
    d->cod_fparticipante = kFornecedorEnt;
    d->cod_fsistema = QStringLiteral("LEDRAVON01");
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    d->flg_emitente = QStringLiteral("1");
    d->cod_fmodelo = QStringLiteral("01");
    d->cod_fsituacao = QStringLiteral("00");
    d->num_serie = QStringLiteral("1");
    d->num_docto_fiscal = numero;
    d->dta_docto_fiscal = TDateTime::FromQDate(emissao);
    d->dta_ent_sai_exec_serv = TDateTime::FromQDate(entrada);
    d->flg_pagto = QStringLiteral("0");
    d->flg_frete = QStringLiteral("9");
    return d;
}

// One product line of a received NF-e.
struct TLinhaEntrada {
    QString cProd = QStringLiteral("ABC");
    QString cEAN = QStringLiteral("SEM GTIN");
    QString NCM = QStringLiteral("73181500");
    QString CFOP = QStringLiteral("5102");
    QString vProd = QStringLiteral("100.00");
    QString vDesc;
    QString vFrete;
    QString indTot = QStringLiteral("1");
    QString CST = QStringLiteral("00");
    QString vBC = QStringLiteral("100.00");
    QString pICMS = QStringLiteral("18.00");
    QString vICMS = QStringLiteral("18.00");
};

struct TNFeEntrada {
    int nNF = 1;
    QDate Emissao;
    // Empty: dhSaiEnt left out.
    QDate Saida;
    QList<TLinhaEntrada> Linhas = {TLinhaEntrada()};
    // Empty: no infAdic group.
    QString infCpl;
};

inline QString ChaveEntrada(const TNFeEntrada& n) {
    const QString corpo = QStringLiteral("31") + n.Emissao.toString(QStringLiteral("yyMM")) +
                          kFornecedorEnt + QStringLiteral("55001") +
                          QString::number(n.nNF).rightJustified(9, QLatin1Char('0')) +
                          QStringLiteral("100000007");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

inline QString TextoEntrada(const TNFeEntrada& n) {
    const QString chave = ChaveEntrada(n);
    QString dets;
    int nItem = 0;
    for (const TLinhaEntrada& l : n.Linhas) {
        ++nItem;
        const QString opcional =
            (l.vFrete.isEmpty() ? QString() : QStringLiteral("<vFrete>%1</vFrete>").arg(l.vFrete)) +
            (l.vDesc.isEmpty() ? QString() : QStringLiteral("<vDesc>%1</vDesc>").arg(l.vDesc));
        dets += QStringLiteral(
                    "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>ITEM %2"
                    "</xProd><NCM>%4</NCM><CFOP>%5</CFOP><uCom>un</uCom><qCom>1.0000</qCom>"
                    "<vUnCom>%6</vUnCom><vProd>%6</vProd><cEANTrib>%3</cEANTrib><uTrib>un</uTrib>"
                    "<qTrib>1.0000</qTrib><vUnTrib>%6</vUnTrib>%7<indTot>%8</indTot></prod>"
                    "<imposto><ICMS><ICMS%9><orig>0</orig><CST>%9</CST><modBC>3</modBC>")
                    .arg(nItem)
                    .arg(l.cProd, l.cEAN, l.NCM, l.CFOP, l.vProd, opcional, l.indTot, l.CST) +
                QStringLiteral(
                    "<vBC>%1</vBC><pICMS>%2</pICMS><vICMS>%3</vICMS></ICMS%4></ICMS><IPI><cEnq>"
                    "999</cEnq><IPINT><CST>53</CST></IPINT></IPI><PIS><PISAliq><CST>01</CST><vBC>"
                    "%5</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS><COFINS>"
                    "<COFINSAliq><CST>01</CST><vBC>%5</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60"
                    "</vCOFINS></COFINSAliq></COFINS></imposto></det>\n")
                    .arg(l.vBC, l.pICMS, l.vICMS, l.CST, l.vProd);
    }
    const QString saida = n.Saida.isValid()
                              ? QStringLiteral("<dhSaiEnt>%1T08:00:00-03:00</dhSaiEnt>")
                                    .arg(n.Saida.toString(Qt::ISODate))
                              : QString();
    QString texto =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<NFe "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe Id=\"NFe%1\" "
            "versao=\"4.00\">\n<ide><cUF>31</cUF><cNF>00000007</cNF><natOp>VENDA</natOp><mod>55"
            "</mod><serie>1</serie><nNF>%2</nNF><dhEmi>%3T10:00:00-03:00</dhEmi>%4<tpNF>1</tpNF>"
            "<idDest>2</idDest><cMunFG>3106200</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%5"
            "</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres>"
            "<procEmi>0</procEmi><verProc>Emissor 1.0</verProc></ide>\n<emit><CNPJ>%6</CNPJ>"
            "<xNome>FORNECEDOR S</xNome><enderEmit><xLgr>RUA F</xLgr><nro>10</nro><xBairro>"
            "CENTRO</xBairro><cMun>3106200</cMun><xMun>BELO HORIZONTE</xMun><UF>MG</UF><CEP>"
            "30110000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>0011223340011"
            "</IE><CRT>3</CRT></emit>\n<dest><CNPJ>%7</CNPJ><xNome>ESTABELECIMENTO E</xNome>"
            "<enderDest><xLgr>RUA E</xLgr><nro>2</nro><xBairro>BAIRRO</xBairro><cMun>3550308"
            "</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais>"
            "<xPais>BRASIL</xPais></enderDest><indIEDest>1</indIEDest><IE>111222333444</IE>"
            "</dest>\n")
            .arg(chave, QString::number(n.nNF), n.Emissao.toString(Qt::ISODate), saida,
                 chave.right(1), kFornecedorEnt, kEstabImp) +
        dets +
        QStringLiteral(
            "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
            "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>"
            "0.00</vFCPSTRet><vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00"
            "</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS>"
            "<vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>0.00</vNF></ICMSTot></total>\n"
            "<transp><modFrete>0</modFrete></transp>\n%2</infNFe>\n"
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference "
            "URI=\"#NFe%1\"></Reference></SignedInfo><SignatureValue>YXNz</SignatureValue>"
            "</Signature>\n</NFe>\n<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%1"
            "</chNFe><nProt>131240000000007</nProt><cStat>100</cStat></infProt></protNFe>\n"
            "</nfeProc>\n")
            .arg(chave,
                 n.infCpl.isEmpty()
                     ? QString()
                     : QStringLiteral("<infAdic><infCpl>%1</infCpl></infAdic>\n").arg(n.infCpl));
    return texto;
}

// A booked entry of P from S (the entry taxation the tests expect to be repeated).
struct TEntradaAnterior {
    int DiasAtras = 60;
    int CfopFornecedor = 5102;
    int CfopEntrada = 1102;
    QString CstEntrada = QStringLiteral("000");
    double AlqIcms = 18;
};

class EntradaXml : public ImportacaoXml {
  protected:
    void SetUp() override {
        ImportacaoXml::SetUp();
        hoje_ = c_->PegarDataServidorBD();
        importador_->SetDT_Padrao(TDateTime::FromQDate(hoje_));
        Executar(QStringLiteral(
                     "UPDATE tab_fcontribuinte SET cod_ajuste_icms = '%5' WHERE "
                     "cod_fcontribuinte = '%1';"
                     "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                     "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', '%2', "
                     "'FORNECEDOR S', 3106200, '%3');"
                     "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                     "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%3');"
                     "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                     "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) VALUES "
                     "('%1', '%4', 'PRODUTO P', 'UN', 0, '73181500', 0, '%3');"
                     "DELETE FROM tab_fcredencial_produto WHERE cod_fcontribuinte = '%1';"
                     "INSERT INTO tab_fcredencial_produto (chv_credencial_produto, "
                     "cod_fcontribuinte, cod_ftipo_ativ_item, cod_fproduto, cod_fparticipante, "
                     "cod_eproduto, cod_credencial, dta_cadastro, cnpj_licenca) VALUES "
                     "(md5('ABC'), '%1', 0, '%4', '%2', 'ABC', nextval('seq_fcredencial_produto'), "
                     "current_date, '%3')")
                     .arg(kContribImp, kFornecedorEnt, kLicencaImp, kProdutoEnt, kAjusteEnt));
    }
    void TearDown() override {
        Executar(
            QStringLiteral(
                "DELETE FROM tab_fdocto_fiscal_inf_compl; DELETE FROM tab_edocto_fiscal_aj_icms;"
                "DELETE FROM tab_edocto_fiscal_inf_compl;"
                "DELETE FROM tab_fcredencial_produto WHERE cod_fcontribuinte = '%1';"
                "DELETE FROM tab_informacao_fiscal WHERE cod_fcontribuinte = '%1'")
                .arg(kContribImp));
        ImportacaoXml::TearDown();
    }

    // A booked entry document of P from S with one item, entered DiasAtras days before today.
    void Escriturar(const TEntradaAnterior& e) {
        const QDate data = hoje_.addDays(-e.DiasAtras);
        const QString docto = Valor(QStringLiteral("select nextval('seq_fdocto_fiscal')"));
        const QString chv = data.toString(QStringLiteral("yyyyMM"));
        Executar(QStringLiteral(
                     "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                     "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, "
                     "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) "
                     "VALUES ('%1', '%2', %3, '2', '%4', 'VOLMERIK  ', %5, '1', '55', '00', '1', "
                     "9%3, date '%6', date '%6', '%7');"
                     "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                     "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                     "qtd_item, und_item, vlr_item, cod_fcfop_dif, cod_fcst_icms_dif, cod_fcfop, "
                     "cod_fcst_icms, alq_icms, cod_fcst_ipi, alq_ipi, cod_fcst_pis, alq_pis, "
                     "cod_fcst_cofins, alq_cofins, cod_fnatureza_operacao, cnpj_licenca) VALUES "
                     "('%1', '%2', %3, '2', '%4', 'VOLMERIK  ', %5, 1, '%8', 0, 1, 'UN', 50, %9, "
                     "'000', %10, '%11', %12, '03', 0, 50, 1.65, 50, 7.60, 'COMPRA', '%7')")
                     .arg(kContribImp, kEstabImp, docto, kFornecedorEnt, chv,
                          data.toString(Qt::ISODate), kLicencaImp, kProdutoEnt)
                     .arg(e.CfopFornecedor)
                     .arg(e.CfopEntrada)
                     .arg(e.CstEntrada)
                     .arg(e.AlqIcms));
    }

    // Writes the NF-e into the folder and imports the folder.
    QString Importar(const TNFeEntrada& n, const QString& Nome = QStringLiteral("s.xml")) {
        GravarXml(Nome, TextoEntrada(n));
        importador_->ImportaPastaXml(Pasta());
        return ChaveEntrada(n);
    }
    TNFeEntrada Nota(int nNF = 1) {
        TNFeEntrada n;
        n.nNF = nNF;
        n.Emissao = hoje_;
        return n;
    }

    QDate hoje_;
};

// Integrates the staged documents of T from the first row of the staging list, as the staging
// window does, through the connection Dm of the logged program; the failures when it does not.
inline ::testing::AssertionResult IntegrarDaBandeja(TConexaoServidor* Dm) {
    auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(Dm);
    objeto->Setcnpj_licenca(kLicencaImp);
    objeto->cod_fcontribuinte = kContribImp;
    TIntegracaoStaging integracao(Dm, objeto.get(), TProgressoIntegracao());
    TClientDataSet lista;
    Dm->AbrirSQL(objeto->SQLListaCadastro(), lista);
    if (lista.IsEmpty())
        return ::testing::AssertionFailure() << "lista de integração vazia";
    lista.First();
    if (!integracao.IntegrarLinha(&lista))
        return ::testing::AssertionFailure() << integracao.Falhas().join('\n').toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace TesteEntradaXml
