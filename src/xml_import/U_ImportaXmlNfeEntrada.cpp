// The importer's staging of an NF-e received from a supplier: a staged entry document with one
// item per product line, the supplier's taxation in the "_dif" columns and the entry taxation
// of the last similar entry, booked at once when it comes out clean.

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "U_AlivioMemoria.h"
#include "U_CadastroExclusivo.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_DocumentosFiscais.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_ListaFilhos.h"
#include "U_NotaFiscal.h"
#include "U_RetornaUltimaTransacao.h"
#include "U_TextoXml.h"

namespace {

// The two trailing spaces are part of the value. Header, items and complementary information all
// take it from here, so they carry the same text.
const QString kSistemaEntrada = QStringLiteral("VOLMERIK  ");
// Ends the lines of the texts built for the header: a lone carriage return, without a line feed.
const QString kCR = QStringLiteral("\r");
// Fourteen zeros, stored in place of a barcode that GtinEntrada does not accept.
const QString kGtinZerado = QStringLiteral("00000000000000");
// Stored with EX 0 when the line's NCM/EX pair is not registered.
const QString kNcmNaoCadastrado = QStringLiteral("77000000");

bool VazioEntrada(const QString& Texto) {
    return TextoXml::Aparar(Texto).isEmpty();
}

// YYYYMM of a date as a number; 189912 for the empty date.
qint64 AnoMesEntrada(const TDateTime& Data) {
    // March 2024 gives 2024 * 100 + 3 = 202403, so comparing two results as numbers compares the
    // months in calendar order. The value for the empty date comes before any month of a
    // present-day document.
    const QDate d = Data.ToQDate();
    return d.isValid() ? qint64(d.year()) * 100 + d.month() : 189912;
}

// The code of the freight indicator: the element's number ("0", "1", "2", "9").
QString CodigoFreteEntrada(TTipoIndicaTipoFrete Tipo) {
    // This one is written out; the others use the enumerator's own number, so a change in the
    // order of TTipoIndicaTipoFrete would change what is stored.
    if (Tipo == titfSemCobrancaFrete)
        return QStringLiteral("9");
    return QString::number(int(Tipo));
}

// The supplier's ICMS code of an item: the CST, or the CSOSN when the CST is blank, padded on
// the left with "0" to three characters.
QString CodigoICMSEntrada(const TICMS& Icms) {
    // CST "60" becomes "060"; a blank CST with CSOSN "102" gives "102"; with both empty the result
    // is "000".
    const QString codigo = VazioEntrada(Icms.CST) ? Icms.CSOSN : Icms.CST;
    return codigo.rightJustified(3, QLatin1Char('0')).left(3);
}

// For the stored barcode columns only. The search for the product's credential compares the
// barcode as it came in the file.
QString GtinEntrada(const QString& Codigo) {
    return !TDocumentosFiscais::SemCodigoBarras(Codigo) && TDocumentosFiscais::ValidaEAN(Codigo)
               ? Codigo
               : kGtinZerado;
}

// 44 digits, the last the check digit of the 43 before it.
bool ChaveAcessoValida(const QString& Chave) {
    // Length and digits are settled first, so Modulo11 receives exactly 43 digits.
    if (Chave.size() != 44)
        return false;
    // The range test accepts the ASCII digits alone; QChar::isDigit would also let through digits
    // of other scripts.
    for (const QChar c : Chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return Chave.right(1) == FuncoesBasicas::Modulo11(Chave.left(43));
}

double ValorEntrada(const Currency& v) {
    return v.ToDouble();
}

// The supplier's product credentials that name any line of a document, oldest first: a line's
// product is that of the first credential with the line's code or, when the line has one, its
// GTIN.
struct TCredenciaisEntrada {
    struct TCredencial {
        QString Codigo, Gtin, Produto;
    };
    std::vector<TCredencial> Lidas;

    // The order of the list decides, not the kind of match: an older credential that matches by
    // GTIN wins over a newer one that matches by code. Empty values are kept out of the
    // comparison, otherwise a line without GTIN would take the product of the first credential
    // without one. No match gives an empty product.
    QString Produto(const QString& Codigo, const QString& Gtin) const {
        for (const TCredencial& c : Lidas)
            if ((!Codigo.isEmpty() && c.Codigo == Codigo) || (!Gtin.isEmpty() && c.Gtin == Gtin))
                return c.Produto;
        return QString();
    }
};

// Drops empty values and repeats, keeping the order of first appearance, so that a product on
// several lines is asked once.
QStringList ListaEntrada(const QStringList& Valores) {
    QStringList lista;
    for (const QString& v : Valores)
        if (!v.isEmpty())
            lista << v;
    lista.removeDuplicates();
    return lista;
}

// The lines of the NF-e that become staged items.
bool LinhaAceita(const TProd& Prod) {
    // The credentials query, the keys of the last entries and the item loop all use this test.
    // They must agree, or an item would be staged without its lookups having been read.
    return !VazioEntrada(Prod.cProd) && Prod.IndTot == 1;
}

// The query of the emitter's credentials that name the NF-e's accepted lines; nothing when there
// is nothing to ask. Instrucao holds the select's start up to the taxpayer's filter; the rest
// goes with its values apart, so that the documents of a run share one plan.
std::optional<TInstrucaoParametrizada> ConsultaCredenciais(TInstrucaoMontada Instrucao,
                                                           const TNFe& Nfe) {
    const QString& Participante = Nfe.Emit->CNPJCPF;
    QStringList codigos, gtins;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TProd& prod = *Nfe.Det.Items(i)->Prod;
        if (!LinhaAceita(prod))
            continue;
        codigos << prod.cProd;
        gtins << prod.cEAN;
    }
    codigos = ListaEntrada(codigos);
    gtins = ListaEntrada(gtins);
    // With neither codes nor GTINs the parenthesis opened below would stay empty and the SQL would
    // be invalid.
    if (Participante.isEmpty() || (codigos.isEmpty() && gtins.isEmpty()))
        return std::nullopt;
    Instrucao.Sql(QStringLiteral(" and cod_fparticipante = "))
        .Texto(Participante)
        .Sql(QStringLiteral(" and ("));
    // With both lists the condition reads "(cod_eproduto ... or cod_fgtin ...)"; with a single
    // list the "or" is left out. Either match is enough, as in TCredenciaisEntrada::Produto.
    if (!codigos.isEmpty())
        Instrucao.Sql(QStringLiteral("cod_eproduto")).EmTextos(codigos);
    if (!gtins.isEmpty())
        Instrucao
            .Sql(codigos.isEmpty() ? QStringLiteral("cod_fgtin") : QStringLiteral(" or cod_fgtin"))
            .EmTextos(gtins);
    // This order is what makes the list oldest first; TCredenciaisEntrada::Produto takes the first
    // match and relies on it.
    Instrucao.Sql(QStringLiteral(") order by cod_credencial"));
    return Instrucao.Instrucao();
}

// The credentials of ConsultaCredenciais's rows.
TCredenciaisEntrada CredenciaisLidas(TClientDataSet& ds) {
    // Copies the rows into plain strings, so the dataset can be released afterwards. A dataset
    // that was never opened, because there was nothing to ask, gives an empty list.
    TCredenciaisEntrada r;
    if (!ds.Active())
        return r;
    TField* codigo = ds.FieldByName(QStringLiteral("COD_EPRODUTO"));
    TField* gtin = ds.FieldByName(QStringLiteral("COD_FGTIN"));
    TField* produto = ds.FieldByName(QStringLiteral("COD_FPRODUTO"));
    for (ds.First(); !ds.Eof(); ds.Next())
        r.Lidas.push_back({codigo->AsString(), gtin->AsString(), produto->AsString()});
    return r;
}

// A question every document asks with the same text (a value drawn from a sequence, the
// server's date), sent under a name prepared once for the session: the server neither parses
// nor plans it again for each document. What it answers is the same.
TCargaSQL PreparadaNaSessao(TCargaSQL Carga) {
    // A question that already has its Instrucao keeps it; otherwise its own SQL text fills it in,
    // with no values.
    if (Carga.Instrucao.Vazia())
        Carga.Instrucao = {Carga.SQL, Carga.SQL, {}};
    return Carga;
}

}  // namespace

// Returns the code under which the document will name its supplier: what GravarParticipante
// returns for a foreign emitter, the CNPJ/CPF for one of the country.
QString TImportaXmlNfe::RegistrarEmitente() {
    const TEmit& emitente = *FNotaFiscal->NFE->Emit;
    const TEndereco& end = *emitente.EnderEmit;
    // A foreign emitter goes straight to GravarParticipante without being looked up, and its code
    // is the one returned there.
    if (end.UF.toUpper() == QLatin1String("EX"))
        return GravarParticipante(emitente.CNPJCPF, emitente.xNome, emitente.IE, QString(),
                                  end.xLgr, end.nro, end.xCpl, end.xBairro, end.cPais, end.cMun,
                                  end.UF);
    // An emitter already on file is updated with this NF-e's name and address, so the register
    // follows the last file imported.
    if (ParticipanteCadastrado(emitente.CNPJCPF))
        AlterarParticipante(emitente.CNPJCPF, emitente.xNome, emitente.IE, QString(), end.xLgr,
                            end.nro, end.xCpl, end.xBairro, end.cPais, end.cMun, end.UF);
    else
        GravarParticipante(emitente.CNPJCPF, emitente.xNome, emitente.IE, QString(), end.xLgr,
                           end.nro, end.xCpl, end.xBairro, end.cPais, end.cMun, end.UF);
    return emitente.CNPJCPF;
}

// The question on its own, for when IniciarEntrada did not bring the answer. The instruction and
// the reading of the reply are shared with it, so both ways reach the same result.
bool TImportaXmlNfe::NFeRecebidaCadastrada(const QString& Chave, const QString& Estabelecimento) {
    FCadastrada = false;
    if (VazioEntrada(Chave))
        return false;
    TClientDataSet ds;
    FConexaoServidor->AbrirInstrucao(InstrucaoNFeRecebida(Chave, Estabelecimento), ds);
    return NFeRecebidaLida(ds);
}

// Returns at most two rows, 'E' for a staged copy and 'F' for a booked one. The booked half is
// also bound to the establishment, the staged half to the taxpayer alone. The parentheses tie each
// "limit 1" to its own select; without them the limit could not stand before the union.
TInstrucaoParametrizada TImportaXmlNfe::InstrucaoNFeRecebida(const QString& Chave,
                                                             const QString& Estabelecimento) {
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("(select 'E' as onde from tab_edocto_fiscal where "));
    FiltroContribuinte(instrucao);
    instrucao.Sql(QStringLiteral(" and chv_nfe = "))
        .Texto(Chave)
        .Sql(QStringLiteral(" limit 1) union all (select 'F' from tab_fdocto_fiscal f where "));
    FiltroContribuinte(instrucao, QStringLiteral("f."));
    instrucao.Sql(QStringLiteral(" and f.cod_festabelecimento = "))
        .Texto(Estabelecimento)
        .Sql(QStringLiteral(" and f.chv_nfe = "))
        .Texto(Chave)
        .Sql(QStringLiteral(" limit 1)"));
    return instrucao.Instrucao();
}

// Two answers in one: the return value says the document exists in either place, FCadastrada only
// that a staged copy exists. A document that is just booked returns true with FCadastrada false.
bool TImportaXmlNfe::NFeRecebidaLida(TClientDataSet& Resposta) {
    FCadastrada = false;
    if (!Resposta.Active() || Resposta.IsEmpty())
        return false;
    FCadastrada = Resposta.Locate(QStringLiteral("onde"), QStringLiteral("E"));
    return true;
}

// Stops right after the taxpayer's filter because ConsultaCredenciais goes on from there with "
// and ...".
TInstrucaoMontada TImportaXmlNfe::InicioConsultaCredenciais() const {
    TInstrucaoMontada consulta;
    consulta.Sql(QStringLiteral(
        "select cod_eproduto, cod_fgtin, cod_fproduto from tab_fcredencial_produto where "));
    FiltroContribuinte(consulta);
    return consulta;
}

// Draws the document's code and, when Verificar is set, sends the other questions of the start in
// the same round trip. The caller must look at Lida before using the other answers: while it is
// false they were not read and have to be asked separately.
TImportaXmlNfe::TInicioEntrada TImportaXmlNfe::IniciarEntrada(TEDoctoFiscal& Docto, bool Verificar,
                                                              const QString& Chave,
                                                              const QString& Estabelecimento) {
    TInicioEntrada inicio;
    // Dropped before anything else, so that a file that stopped at a check does not leave its
    // credentials to the next one.
    FCredenciaisEntrada.reset();
    // A file that will end in a check gets its code and nothing more.
    if (!Verificar) {
        Docto.cod_edocto_fiscal = Docto.PegarProximoSequencial();
        return inicio;
    }
    const TEmit& emitente = *FNotaFiscal->NFE->Emit;
    const QString participante = emitente.CNPJCPF;
    // RegistrarEmitente asks only of an emitter of the country.
    const bool perguntarEmitente = emitente.EnderEmit->UF.toUpper() != QLatin1String("EX") &&
                                   !FParticipantesCadastrados.contains(participante);
    // Each load fills one of these datasets and the answers are taken from them after
    // CarregarSQLs, so they have to outlive the list of loads.
    TClientDataSet sequencial, recebida, data, cadastro;
    std::vector<TCargaSQL> cargas{
        PreparadaNaSessao(Docto.CargaSequencial(sequencial)),
        TCargaSQL::Abrindo(InstrucaoNFeRecebida(Chave, Estabelecimento), recebida),
        PreparadaNaSessao(FConexaoServidor->CargaDataServidor(data))};
    // Asked only of an emitter not yet known in this run, so a folder with many files of one
    // supplier does not repeat the question.
    if (perguntarEmitente)
        cargas.push_back(TCargaSQL::Abrindo(SQLParticipanteCadastrado(participante), cadastro));
    // The credentials ask only what the file holds: they go too, unused when the file then
    // stops at a check.
    auto credenciais = std::make_unique<TClientDataSet>();
    const std::optional<TInstrucaoParametrizada> consulta =
        ConsultaCredenciais(InicioConsultaCredenciais(), *FNotaFiscal->NFE);
    if (consulta)
        cargas.push_back(TCargaSQL::Abrindo(*consulta, *credenciais));
    try {
        FConexaoServidor->CarregarSQLs(cargas);
    } catch (const std::exception&) {
        // Each question is asked again in its place, failing there with its own message.
        Docto.cod_edocto_fiscal = Docto.PegarProximoSequencial();
        return inicio;
    }
    Docto.cod_edocto_fiscal = Docto.ProximoSequencialDe(sequencial);
    inicio.Cadastrada = NFeRecebidaLida(recebida);
    inicio.DataServidor = TConexaoServidor::DataServidorDe(data);
    // Only an emitter that was found is noted. One that is missing has still to be inserted by
    // RegistrarEmitente.
    if (perguntarEmitente && !cadastro.IsEmpty())
        FParticipantesCadastrados.insert(participante);
    // Handed over through the member; PreencherItensEntrada takes it from there and leaves the
    // member empty.
    FCredenciaisEntrada = std::move(credenciais);
    inicio.Lida = true;
    return inicio;
}

// Fills the header from the NF-e's identification and totals. It has to run before
// PreencherItensEntrada, whose items copy the taxpayer, establishment and period from the header
// and which adds to one of its texts.
void TImportaXmlNfe::PreencherCabecalhoEntrada(TEDoctoFiscal& Docto, const QString& Participante,
                                               qint64 ChaveEscrita) {
    const TNFe& nfe = *FNotaFiscal->NFE;
    const TIde& ide = *nfe.Ide;
    const TICMSTot& tot = *nfe.Total->ICMSTot;
    const TInfAdic& adic = *nfe.InfAdic;
    Docto.cod_fcontribuinte = FContribuinte;
    Docto.cod_festabelecimento = nfe.Dest->CNPJCPF;
    Docto.Setflg_docto_fiscal(QStringLiteral("2"));
    Docto.cod_fparticipante = Participante;
    Docto.cod_fsistema = kSistemaEntrada;
    Docto.chv_escrita = ChaveEscrita;
    Docto.Setflg_status_reg(0);
    Docto.flg_emitente = QStringLiteral("1");
    Docto.cod_fmodelo = QString::number(ide.modelo);
    Docto.finalidadeNFe = ide.finNFe;
    // Purposes 2 (complementary) and 3 (adjustment) take situation "06"; any other takes "00".
    Docto.cod_fsituacao =
        ide.finNFe == 2 || ide.finNFe == 3 ? QStringLiteral("06") : QStringLiteral("00");
    Docto.num_serie = QString::number(ide.serie);
    Docto.num_sub_serie.clear();
    Docto.num_docto_fiscal = ide.nNF;
    Docto.chv_nfe = nfe.infNFe->ID;
    Docto.dta_docto_fiscal = ide.dhEmi;
    // A document of another party issued before the default date's month is entered on the
    // default date.
    const bool usaPadrao = nfe.Emit->CNPJCPF != nfe.Dest->CNPJCPF &&
                           AnoMesEntrada(ide.dhEmi) < AnoMesEntrada(FDT_Padrao);
    // With a default date of 01/03/2024, an NF-e issued on 28/02/2024 compares 202402 < 202403 and
    // enters on 01/03/2024, while one issued on 05/03/2024 keeps its own date. Only the months are
    // compared, so a day earlier in the same month does not move the date.
    Docto.dta_ent_sai_exec_serv = usaPadrao ? FDT_Padrao : ide.dhEmi;
    Docto.cod_fmunicipio_est = nfe.Dest->EnderDest->cMun;
    Docto.cod_fmunicipio_part = nfe.Emit->EnderEmit->cMun;
    Docto.vlr_docto_fiscal = ValorEntrada(tot.vNF);
    Docto.flg_pagto = QString::number(ide.indPag);
    Docto.vlr_desconto = ValorEntrada(tot.vDesc);
    // Taken from the items, not from a field of the totals, as are the PIS and COFINS bases below.
    Docto.vlr_abatimento = ValorEntrada(DesoneracaoDeduzidaItens(nfe, true));
    Docto.vlr_merc_serv = ValorEntrada(tot.vProd);
    Docto.flg_frete = CodigoFreteEntrada(nfe.Transp->modFrete);
    Docto.vlr_frete = ValorEntrada(tot.vFrete);
    Docto.vlr_seguro = ValorEntrada(tot.vSeg);
    Docto.vlr_outras_despesas = ValorEntrada(tot.vOutro);
    Docto.vlr_base_calc_icms_dif = ValorEntrada(tot.vBC);
    Docto.vlr_icms_dif = ValorEntrada(tot.vICMS);
    Docto.vlr_base_calc_icms_st_dif = ValorEntrada(tot.vBCST);
    Docto.vlr_icms_st_dif = ValorEntrada(tot.vST);
    Docto.vlr_ipi_dif = ValorEntrada(tot.vIPI);
    // The NF-e totals carry the PIS and COFINS amounts but not their bases, so the bases are added
    // up from the items.
    const auto [basePis, baseCofins] = BasesPisCofinsItens(nfe, true);
    Docto.vlr_base_calc_pis_dif = ValorEntrada(basePis);
    Docto.vlr_pis_dif = ValorEntrada(tot.vPIS);
    Docto.vlr_base_calc_cofins_dif = ValorEntrada(baseCofins);
    Docto.vlr_cofins_dif = ValorEntrada(tot.vCOFINS);
    Docto.vlr_pis_st_ret_dif = 0;
    Docto.vlr_cofins_st_ret_dif = 0;
    Docto.vlr_iss_dif = 0;
    Docto.vlr_fcp = ValorEntrada(tot.vFCP);
    Docto.vlr_fcpst = ValorEntrada(tot.vFCPST);
    Docto.vlr_fcpstret = ValorEntrada(tot.vFCPSTRet);

    QString infAdic;
    if (!VazioEntrada(adic.infAdFisco))
        infAdic += QStringLiteral("Informações Adicionais de Interesse do Fisco:") + kCR +
                   adic.infAdFisco + kCR;
    if (!VazioEntrada(adic.infCpl))
        infAdic += QStringLiteral("Informações Complementares de interesse do Contribuinte:") +
                   kCR + adic.infCpl + kCR;
    QString obs;
    for (int i = 0; i < adic.obsCont.Count(); ++i) {
        const TObservacao& o = *adic.obsCont.Items(i);
        obs += QStringLiteral("Campo da NF-e Contribuinte: ") + o.xCampo + kCR +
               QStringLiteral("Texto: ") + o.xTexto + kCR + kCR;
    }
    // The taxpayer's and the tax authority's notes share one text; the extra blank lines part
    // them, and are left out when there are no taxpayer notes.
    if (!obs.isEmpty())
        obs += kCR + kCR;
    for (int i = 0; i < adic.obsFisco.Count(); ++i) {
        const TObservacao& o = *adic.obsFisco.Items(i);
        obs += QStringLiteral("Campo da NF-e Fisco: ") + o.xCampo + kCR +
               QStringLiteral("Texto: ") + o.xTexto + kCR + kCR;
    }
    QString proc;
    for (int i = 0; i < adic.procRef.Count(); ++i) {
        const TprocRefCollectionItem& p = *adic.procRef.Items(i);
        proc += QStringLiteral("Indicador do Processo ou Ato Concessório: ") + p.nProc + kCR +
                QStringLiteral("Indicador da Origem do Processo: ") + QString::number(p.indProc) +
                kCR + kCR;
    }
    // The three texts replace whatever the header had. The process text is not final yet:
    // PreencherItensEntrada appends the import declarations to it.
    Docto.des_nfe_inf_adic = infAdic;
    Docto.des_nfe_obs_fisc = obs;
    Docto.des_nfe_proc_ref = proc;
    Docto.des_nfe_decl_imp.clear();
    // This mark makes GravarEntrada call LerInfComplementar; one of the two additional texts is
    // enough for "S".
    Docto.InfComplementar = !VazioEntrada(adic.infAdFisco) || !VazioEntrada(adic.infCpl)
                                ? QStringLiteral("S")
                                : QStringLiteral("N");
}

// Adds one child to the document for each accepted line and returns how many there were; on 0
// GravarEntrada does not store the document. Lookups are gathered before the loop, so the lines do
// not each go to the server for them.
int TImportaXmlNfe::PreencherItensEntrada(TEDoctoFiscal& Docto, const QString& Participante) {
    const TNFe& nfe = *FNotaFiscal->NFE;
    // Decided once from the whole NF-e and passed to each line, so all the lines deduct by the
    // same rule.
    const bool deduzSemIndicador = DeduzDesoneracoesSemIndicador(nfe);
    TListaFilhos* lista = Docto.ListaEDoctoFiscalItem();
    TClientDataSet* ds = lista->DataSetControle();
    // Each column is looked up once for all the lines (the key is the name's literal).
    std::unordered_map<const char*, TField*> campos;
    // A column the dataset lacks is skipped without an error, and its null is remembered too, so
    // it is not searched again. The map compares addresses, not text; the same name at another
    // address would merely cost a second lookup.
    const auto campo = [ds, &campos](const char* Nome, const QVariant& Valor) {
        auto it = campos.find(Nome);
        if (it == campos.end())
            it = campos.emplace(Nome, ds->FindField(QLatin1String(Nome))).first;
        if (it->second != nullptr)
            it->second->SetValue(Valor);
    };
    const auto valor = [&campo](const char* Nome, const Currency& Valor) {
        campo(Nome, Valor.ToDouble());
    };
    // The register lookups of all the lines are read at once: the supplier's product
    // credentials (with the document's start, unless that round trip failed), the NCM/EX pairs
    // and the last entries.
    const auto aceito = LinhaAceita;
    // Taking ownership empties the member, so the answer serves this document alone. Null means
    // the start brought no answer and the query is made here; a dataset present but not open means
    // there was nothing to ask.
    std::unique_ptr<TClientDataSet> lidas = std::move(FCredenciaisEntrada);
    if (!lidas) {
        lidas = std::make_unique<TClientDataSet>();
        if (const auto consulta = ConsultaCredenciais(InicioConsultaCredenciais(), nfe))
            FConexaoServidor->AbrirInstrucao(*consulta, *lidas);
    }
    const TCredenciaisEntrada credenciais = CredenciaisLidas(*lidas);
    lidas.reset();
    // The answers stay in a member, negative ones included, so a pair already asked is not asked
    // again for a later line or document. NCM 84713012 with EX 1 has the key "84713012|1".
    const auto ncmCadastrado = [&](const QString& Ncm, qint64 Ex) {
        const QString chave = Ncm + QLatin1Char('|') + QString::number(Ex);
        auto it = FNcmsCadastrados.constFind(chave);
        if (it == FNcmsCadastrados.constEnd())
            it = FNcmsCadastrados.insert(chave, NCMCadastrado(Ncm, Ex));
        return *it;
    };
    // Holds product, CFOP and ICMS code for each accepted line, using the same credentials and the
    // same code rule as the items. A line without a credential goes in with an empty product.
    QList<TRetornaUltimaTransacao::TChaveItem> chaves;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *nfe.Det.Items(i);
        if (!aceito(*det.Prod))
            continue;
        // Passing the CFOP through a number normalises its text; one that is not numeric becomes
        // "0".
        chaves.append({credenciais.Produto(det.Prod->cProd, det.Prod->cEAN),
                       QString::number(det.Prod->CFOP.toLongLong()),
                       CodigoICMSEntrada(*det.Imposto->ICMS)});
    }
    CarregarUltimasEntradas(Docto, chaves);

    int aceitos = 0;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *nfe.Det.Items(i);
        const TProd& prod = *det.Prod;
        if (!aceito(prod))
            continue;
        ++aceitos;
        const TICMS& icms = *det.Imposto->ICMS;
        const TIPI& ipi = *det.Imposto->IPI;

        // Opens the new child that the assignments below fill; it is complete at the Post.
        lista->IncluirFilho();
        campo("COD_FCONTRIBUINTE", Docto.cod_fcontribuinte);
        campo("COD_FESTABELECIMENTO", Docto.cod_festabelecimento);
        campo("COD_EDOCTO_FISCAL", Docto.cod_edocto_fiscal);
        campo("FLG_DOCTO_FISCAL", QStringLiteral("2"));
        campo("COD_FPARTICIPANTE", Participante);
        campo("COD_FSISTEMA", kSistemaEntrada);
        campo("COD_FTIPO_ATIV_ITEM", 0);
        campo("COD_EDOCTO_FISCAL_ITEM", prod.nItem);
        campo("COD_FDOCTO_FISCAL_ITEM", prod.nItem);
        campo("CHV_ESCRITA", Docto.chv_escrita);
        campo("FLG_STATUS_REG", QStringLiteral("0"));
        campo("COD_FPRODUTO", credenciais.Produto(prod.cProd, prod.cEAN));
        campo("DES_COMPLEMENTAR", prod.xProd);
        valor("QTD_ITEM", prod.qCom);
        campo("UND_ITEM", prod.uTrib.toUpper());
        valor("VLR_ITEM", prod.vProd);
        valor("VLR_DESCONTO", prod.vDesc);
        campo("FLG_MOVTO", QStringLiteral("0"));
        campo("COD_CEST", prod.CEST);
        campo("COD_ICPROD", prod.cProd);
        campo("COD_ICEAN", GtinEntrada(prod.cEAN));
        campo("DES_IXPROD", prod.xProd);
        campo("COD_IUCOM", prod.uCom.toUpper());
        campo("COD_ICEANTRIB", GtinEntrada(prod.cEANTrib));
        campo("COD_IUTRIB", prod.uTrib.toUpper());
        campo("QTD_EMB_EAN", 1.0);
        // The deduction is worked out here with the document-wide rule and handed over ready,
        // while the remaining supplier columns come from the line itself.
        PreencherColunasFornecedor(*ds, det, DesoneracaoDeduzida(det, deduzSemIndicador));
        valor("VLR_IPI", ipi.vIPI);
        campo("COD_FNATUREZA_OPERACAO_DIF", nfe.Ide->natOp);
        valor("VLR_BASE_CALC_ICMS_DIF", icms.vBC);
        valor("ALQ_ICMS_DIF", icms.pICMS);
        valor("VLR_ICMS_DIF", icms.vICMS);
        // The leading "0" makes a blank EX read as 0 and does not change a filled one: "01"
        // becomes "001", which is 1.
        const qint64 ex = (QStringLiteral("0") + TextoXml::Aparar(prod.EXTIPI)).toLongLong();
        if (ncmCadastrado(prod.NCM, ex)) {
            campo("COD_FNCM", prod.NCM);
            campo("COD_FTIPI", ex);
        } else {
            // Both columns change together, since an EX has meaning only under its own NCM.
            campo("COD_FNCM", kNcmNaoCadastrado);
            campo("COD_FTIPI", 0);
        }

        // Each declaration is followed by its additions, marked ">>>", so that the flat text still
        // shows which addition belongs to which declaration.
        QString declaracoes;
        for (int d = 0; d < prod.DI.Count(); ++d) {
            const TDICollectionItem& di = *prod.DI.Items(d);
            declaracoes += QStringLiteral("Número do Documento de Importação (DI/DSA/DA): ") +
                           di.nDi + kCR + QStringLiteral("Data de Registro da (DI/DSA/DA): ") +
                           DateToStr(di.dDi.ToQDate()) + kCR +
                           QStringLiteral("Local de Desembaraço: ") + di.xLocDesemb + kCR +
                           QStringLiteral("Sigla da UF Onde Ocorreu o Desembaraço Aduandeiro: ") +
                           di.UFDesemb + kCR + QStringLiteral("Data do Desembaraço Aduandeiro: ") +
                           DateToStr(di.dDesemb.ToQDate()) + kCR +
                           QStringLiteral("Código do Exportador: ") + di.cExportador + kCR + kCR;
            for (int a = 0; a < di.adi.Count(); ++a) {
                const TAdiCollectionItem& adi = *di.adi.Items(a);
                declaracoes +=
                    QStringLiteral(">>> Número da Adição: ") + QString::number(adi.nAdicao) + kCR +
                    QStringLiteral(">>> Número Sequencial do Item Dentro da Adição: ") +
                    QString::number(adi.nSeqAdi) + kCR +
                    QStringLiteral(">>> Código do Fabricante Estrangeiro: ") + adi.cFabricante +
                    kCR + QStringLiteral(">>> Valor do Desconto do Item da DI - Adição: ") +
                    FloatToStr(adi.vDescDI.ToDouble()) + kCR + kCR;
            }
        }
        // Goes to the document, not to the item: the declarations of all the lines gather in line
        // order after the process references the header put there.
        Docto.des_nfe_proc_ref += declaracoes;
        // Posted before the taxation is read, because LerTributacaoItem receives the document and
        // not the line.
        ds->Post();

        try {
            // A failure of this type is logged and the loop goes on: the item stays in the
            // document with the supplier's columns, and it still counts as accepted. Other
            // exceptions leave the method.
            LerTributacaoItem(&Docto);
        } catch (const EVorstalException& e) {
            GravarLog(tlErro,
                      e.Message +
                          QStringLiteral(" [Ler Tributação] - Erro ao Ler Tributação de Itens na "
                                         "Base - ") +
                          e.Message2,
                      true);
            AlivioMemoria::Aliviar();
        }
    }
    return aceitos;
}

// Adds to the document a complementary information record modelled on the last one of the same
// taxpayer, establishment, supplier and kind of document. Without an earlier one nothing is added,
// and an EVorstalException is logged without stopping the import.
void TImportaXmlNfe::LerInfComplementar(TEDoctoFiscal* EDocFiscal) {
    try {
        TRetornaUltimaTransacao consulta(FConexaoServidor);
        consulta.cod_fcontribuinte = EDocFiscal->cod_fcontribuinte;
        consulta.cod_festabelecimento = EDocFiscal->cod_festabelecimento;
        consulta.cod_fparticipante = EDocFiscal->cod_fparticipante;
        consulta.flg_docto_fiscal = EDocFiscal->flg_docto_fiscal();
        TClientDataSet ultima;
        FConexaoServidor->AbrirSQL(consulta.SQLUltimosMovimentosInfComplementar(), ultima);
        if (!ultima.Active() || ultima.IsEmpty())
            return;
        // The query may return several movements; the last row is the one used as the model.
        ultima.Last();
        TListaFilhos* lista = EDocFiscal->ListaEInformacaoComplementar();
        TClientDataSet* ds = lista->DataSetControle();
        lista->IncluirFilho();
        // Copies a column only when both datasets have it, so a difference between the query and
        // the child list is passed over.
        const auto copiar = [&](const char* Nome) {
            TField* destino = ds->FindField(QLatin1String(Nome));
            const TField* origem = ultima.FindField(QLatin1String(Nome));
            if (destino != nullptr && origem != nullptr)
                destino->SetValue(origem->Value());
        };
        copiar("COD_FCONTRIBUINTE");
        copiar("COD_FESTABELECIMENTO");
        copiar("COD_FPARTICIPANTE");
        // From here the identification is this document's own: only the validity date and the
        // information code below still come from the earlier record.
        ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->SetValue(kSistemaEntrada);
        ds->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->SetValue(QStringLiteral("2"));
        ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL"))
            ->SetValue(EDocFiscal->cod_edocto_fiscal);
        // The text is the one this NF-e brought, not that of the earlier record.
        ds->FieldByName(QStringLiteral("DES_COMPLEMENTAR_IF"))
            ->SetValue(EDocFiscal->des_nfe_inf_adic);
        copiar("DTA_VIGENCIA_IF");
        copiar("COD_INFORMACAO_FISCAL");
        ds->Post();
    } catch (const EVorstalException& e) {
        GravarLog(tlErro,
                  e.Message +
                      QStringLiteral(" [Ler Informações Complementares] - Erro ao Ler Informações "
                                     "Complementares na Base - ") +
                      e.Message2,
                  true);
    }
}

// Takes the NF-e already read into FNotaFiscal through checks, registration of the supplier,
// staging and booking. Each refusal moves the file and writes a result line before returning. The
// order matters: nothing is registered or staged until the last check, the one for a document
// already present, has passed.
void TImportaXmlNfe::GravarEntrada() {
    if (VazioEntrada(FContribuinte))
        throw EVorstalException(QStringLiteral("Favor preencher o Contribuinte."));
    // Kept for the end, where an entry period later than this month gets an extra result line.
    const qint64 mesPadrao = AnoMesEntrada(FDT_Padrao);
    TNotaFiscal& nota = *FNotaFiscal;
    const TNFe& nfe = *nota.NFE;
    const QFileInfo arquivo(nota.NFRepositorio);
    const QString pasta = arquivo.path();
    const QString nome = arquivo.fileName();
    const QString chave = nfe.infNFe->ID;
    // Callers pass the result of the move as Destino; being an argument, the move is done before
    // the line is written.
    const auto linha = [&](const QString& Texto, const QString& Destino, const char* Log) {
        GravarLinhaResultado(Texto, Destino, QString::fromUtf8(Log));
    };

    auto docto = TClasseNegocio::Novo<TEDoctoFiscal>(FConexaoServidor);
    docto->Setcnpj_licenca(FCnpjLicenca);
    docto->SetFlgIntegracao(true);
    docto->SetFlgControlaTransacao(true);
    // Its children read nothing of it: its insert goes with theirs.
    docto->SetInclusaoComFilhos(true);
    // Nothing a document's staging and booking do changes a period: its questions are asked
    // of the server once per document, or once per folder's run.
    const bool memoriaPropria = !FMemoriaEscritaEntrada;
    if (memoriaPropria)
        FMemoriaEscritaEntrada = std::make_shared<TMemoriaEscrita>();
    docto->SetMemoriaEscrita(FMemoriaEscritaEntrada);
    // A scope guard, because the method has many returns and may also throw; the memory must not
    // outlive the document in any of those cases.
    const auto esquecer = qScopeGuard([this, memoriaPropria] {
        if (memoriaPropria)
            EsquecerRodada();
    });
    // The code is drawn even when the file then ends in a check; a file the checks made here
    // let through asks its server questions with the draw.
    const bool verificar = !nota.NfeCancelada && EstabelecimentoValido(nfe.Dest->CNPJCPF) &&
                           nota.NfeProtocolada && nota.NfeAssinada && !VazioEntrada(chave);
    const TInicioEntrada inicio = IniciarEntrada(*docto, verificar, chave, nfe.Dest->CNPJCPF);

    // Comes before the other checks, so a cancelled NF-e is treated as a cancellation whatever its
    // establishment, protocol or signature.
    if (nota.NfeCancelada) {
        CancelarArquivoLido(pasta, nome,
                            QStringLiteral("XML SEM PROTOCOLO DE CANCELAMENTO (procCancNfe) | ID"));
        AlivioMemoria::Aliviar();
        return;
    }
    const QString destinatario = nfe.Dest->CNPJCPF;
    if (!EstabelecimentoValido(destinatario)) {
        linha(QStringLiteral("CNPJ DO EMITENTE NÃO PERTENCE AO CONTRIBUINTE ATIVO | NFe") + chave +
                  QStringLiteral(" | ") + nome,
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (!nota.NfeProtocolada) {
        linha(QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave + QStringLiteral(" | ") + nome +
                  (nota.RecusaProtocolo.isEmpty() ? QString()
                                                  : QStringLiteral(" --> ") + nota.RecusaProtocolo),
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (!nota.NfeAssinada) {
        linha(QStringLiteral("NFE NÃO ASSINADA| NFe") + chave + QStringLiteral(" | ") + nome,
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (chave.isEmpty())
        return;
    // A key whose check digit does not close is refused before anything is staged, with the
    // message an own-issue document gets.
    if (!ChaveAcessoValida(chave)) {
        linha(QStringLiteral("NFE COM CHAVE INVÁLIDA | NFe") + chave + QStringLiteral(" | ") +
                  nome + QStringLiteral(" --> Chave de Acesso da NFe - Inválida!"),
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    // Already staged, or already booked by the establishment (booking removes the staged copy,
    // so a second import would otherwise stage it again).
    if (inicio.Lida ? inicio.Cadastrada : NFeRecebidaCadastrada(chave, destinatario)) {
        linha(QStringLiteral("XML JÁ PROCESSADA | NFe") + chave + QStringLiteral(" | ") + nome,
              MoverParaProcessado(pasta, nome), "XML_Processados.txt");
        return;
    }

    QString participante;
    {
        // Held just while the supplier is registered: the closing brace releases it before the
        // longer work of staging begins.
        const TCadastroExclusivo exclusivo(FCadastrosExclusivos);
        participante = RegistrarEmitente();
    }
    // The period of the entry; an NF-e without dhSaiEnt takes the month of its issue.
    const TIde& ide = *nfe.Ide;
    // An NF-e issued on 12/04/2024 without an exit or entry date gives 202404.
    const qint64 chaveEscrita = AnoMesEntrada(ide.dSaiEnt.Vazia() ? ide.dhEmi : ide.dSaiEnt);
    PreencherCabecalhoEntrada(*docto, participante, chaveEscrita);
    // The date is set for the filling of the items only. It and the last entries are cleared on
    // both ways out, so the next document cannot work with this one's values.
    FDataServidorEntrada =
        inicio.Lida ? inicio.DataServidor : FConexaoServidor->PegarDataServidorBD();
    int itens = 0;
    try {
        itens = PreencherItensEntrada(*docto, participante);
    } catch (...) {
        // The same clean-up as on the normal path, then the exception goes on unchanged.
        FDataServidorEntrada = QDate();
        DescartarUltimasEntradas();
        throw;
    }
    FDataServidorEntrada = QDate();
    DescartarUltimasEntradas();

    QString destino;
    // Nothing is inserted for a document without accepted lines, although its code was already
    // drawn and its supplier registered.
    if (itens == 0) {
        destino = MoverParaProcessado(pasta, nome);
        linha(QStringLiteral("NFe NÃO IMPORTADA - NOTA SEM ITENS OU TOTAL ZERADO | NFe") + chave +
                  QStringLiteral(" | ") + nome,
              destino, "XML_NAO_IMPORTADO_ZERADOS.txt");
    } else {
        // Must come before Incluir, so that the complementary record goes in with the document's
        // other children.
        if (docto->InfComplementar == QLatin1String("S"))
            LerInfComplementar(docto.get());
        // The staged copy and its booking are one transaction, one commit: the staged copy is
        // committed alone only when the booking is refused or the copy stays staged, and a
        // failure on the way leaves nothing of the document.
        const bool propria = docto->FlgControlaTransacao();
        // The transaction is opened here and the document's own control switched off, so that
        // Incluir does not close it before the booking. The flag gets its former value back
        // whether Incluir succeeds or throws.
        FConexaoServidor->StartTransaction();
        docto->SetFlgControlaTransacao(false);
        try {
            docto->Incluir();
        } catch (...) {
            docto->SetFlgControlaTransacao(propria);
            // InTransaction is asked first because the failure may already have ended the
            // transaction.
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
            throw;
        }
        docto->SetFlgControlaTransacao(propria);
        if (docto->FlgRegistroRejeitado() && FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        // The last item's supplier is handed to the booking; the one just registered serves when
        // the item list is closed or empty.
        QString ultimoParticipante = participante;
        TClientDataSet* ds = docto->ListaEDoctoFiscalItem()->DataSetControle();
        if (ds->Active() && !ds->IsEmpty()) {
            ds->Last();
            ultimoParticipante = ds->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->AsString();
        }
        // The header was just written with these values; none of them, no shares to read.
        docto->SetCapaSemPartes(docto->vlr_desconto == 0 && docto->vlr_frete == 0 &&
                                docto->vlr_seguro == 0 && docto->vlr_outras_despesas == 0);
        try {
            IntegracaoAutomatica(docto.get(), ultimoParticipante, docto->cod_edocto_fiscal,
                                 docto->chv_escrita);
            // A copy left staged (items with messages) is committed here.
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->CommitTransaction();
        } catch (...) {
            // Before its booking began the transaction holds the staged copy alone, which stays
            // as a copy committed on its own would; a session that is gone took it along.
            if (FConexaoServidor->InTransaction()) {
                // The commit has its own try so that a failure in it does not replace the original
                // error: once the inner handler ends, the throw below passes on the exception of
                // the booking.
                try {
                    FConexaoServidor->CommitTransaction();
                } catch (...) {
                    if (FConexaoServidor->InTransaction())
                        FConexaoServidor->RollBackTransaction();
                }
            }
            throw;
        }
        // The file is moved only after the transaction is settled; an exception before this point
        // leaves it in its folder.
        destino = MoverParaProcessado(pasta, nome);
        linha(QStringLiteral("XML NF PROCESSADO | NFe") + chave + QStringLiteral(" | ") + nome,
              destino, "XML_Processados.txt");
    }
    // With a default date in 202403 and an entry in 202405, the line ends in "05/2024": 202405 %
    // 100 = 5, padded to "05", and 202405 / 100 = 2024. It goes to a separate log, in addition to
    // the line already written, and a document without items gets it too.
    if (mesPadrao < chaveEscrita)
        GravarLinhaResultado(
            QStringLiteral("XML NF PROCESSADO | NFe") + chave + QStringLiteral(" | ") + nome +
                QStringLiteral(" | PERÍODO DA DATA DE ENTRADA ") +
                QString::number(chaveEscrita % 100).rightJustified(2, QLatin1Char('0')) +
                QLatin1Char('/') + QString::number(chaveEscrita / 100),
            destino, QStringLiteral("XML_DataSuperior.txt"));
    // The document is released first, so that its memory is already free when the relief below
    // runs.
    docto.reset();
    AlivioMemoria::Aliviar();
}
