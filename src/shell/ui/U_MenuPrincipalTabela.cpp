/*
 * Holds the main menu as one flat, ordered list and finds items in it by name. Nesting is carried
 * by the level and the order alone: an item belongs to the nearest earlier item of a lower level,
 * so moving or deleting a line can change the parent of those after it. Montar writes the list
 * through small builders, one per sort of item, each setting just the fields its sort needs and
 * leaving the rest at the defaults of TItemMenu. The list is built on first use and only read
 * afterwards, and pointers to its items are kept elsewhere.
 */
#include "U_MenuPrincipalTabela.h"

#include <QHash>

namespace {

// A top menu, placed on the bar itself. TMenuPrincipal makes a menu of a level 0 item even when
// nothing follows under it. There is no image argument because the bar receives only the caption.
// In Qt an "&" in a caption marks the letter that reaches the entry from the keyboard.
TItemMenu Topo(const char* nome, const char* caption) {
    TItemMenu i;
    i.Nivel = 0;
    i.Nome = nome;
    i.Caption = caption;
    return i;
}

// An item that heads a submenu. Nothing set here marks it as one: TMenuPrincipal decides by
// looking at the next line, so MI_Contabil at level 1 is a submenu because a level 2 line follows
// it. Without a deeper line right after it, the item would become an ordinary clickable leaf. An
// image of -1 gives no picture.
TItemMenu Sub(int nivel, const char* nome, const char* caption, int imagem = -1) {
    TItemMenu i;
    i.Nivel = nivel;
    i.Nome = nome;
    i.Caption = caption;
    i.Imagem = imagem;
    return i;
}

// A separator, which has a caption but no name, so it cannot be looked up by name. Its level
// decides the menu it is drawn in and also closes deeper ones: the Sep(2) after MI_AjusteIPI, a
// level 3 item, ends that submenu and draws its line in "Dispositivos Legais".
TItemMenu Sep(int nivel) {
    TItemMenu i;
    i.Nivel = nivel;
    i.Caption = "-";
    return i;
}

// A leaf opening a window.
TItemMenu Jan(int nivel, const char* nome, const char* caption, const char* classe, int imagem,
              int icone = -1, TModoAbertura modo = maMDI) {
    TItemMenu i;
    i.Nivel = nivel;
    i.Nome = nome;
    i.Caption = caption;
    // The default test in TMenuPrincipal::Disponivel looks this class up in RegistroJanelas. A
    // name that is not registered there raises no error; the leaf is just disabled by each pass.
    i.Classe = classe;
    i.Imagem = imagem;
    // Kept apart from the menu picture, which comes from Imagem alone. MI_IntegracaoContabil has
    // image -1 and icon 23, so its entry shows no picture while the item still carries 23.
    i.Icone = icone;
    i.Modo = modo;
    return i;
}

// The same leaf as Jan makes, with the mode fixed. The icon has to be passed as -1 because the
// mode comes after it in Jan's parameters.
TItemMenu Modal(int nivel, const char* nome, const char* caption, const char* classe, int imagem) {
    return Jan(nivel, nome, caption, classe, imagem, -1, maModal);
}

// Wraps another builder and marks its result. The item is hidden, not removed: its action exists
// and can be shown by name. Use it on leaves only, since TMenuPrincipal applies the mark after the
// branch that makes menus, and a marked submenu would stay visible.
TItemMenu Oculto(TItemMenu i) {
    i.Oculto = true;
    return i;
}

// The four entries made here name the same window class and differ in `tipo`, which travels in
// Argumento. Level 2 is fixed, so these lines must stand under a level 1 submenu. For
// MI_NFOperacaoEntrada the result is level 2, class TF_CadDoctoFiscal, image 9, mode
// maTipoDocumento and argument "2".
TItemMenu Documento(const char* nome, const char* caption, const char* tipo) {
    TItemMenu i = Jan(2, nome, caption, "TF_CadDoctoFiscal", 9, -1, maTipoDocumento);
    i.Argumento = tipo;
    return i;
}

// A leaf with an action of the main window itself.
TItemMenu Acao(int nivel, const char* nome, const char* caption, TModoAbertura modo, int imagem) {
    // No class is set, so the default availability test accepts the leaf without asking the
    // registry. The receiver of ItemAcionado has the mode to tell these leaves apart.
    TItemMenu i;
    i.Nivel = nivel;
    i.Nome = nome;
    i.Caption = caption;
    i.Modo = modo;
    i.Imagem = imagem;
    return i;
}

// Lists the items in the order they appear on screen. From one line to the next the level may rise
// by one at most: a leaf two levels deeper would find no owner and be dropped from the menu. It
// may fall by any amount. After MI_ParamISS at level 3 the stack holds "Cadastros", "Dispositivos
// Legais" and the aliquot submenu; the Sep(1) that follows cuts it to "Cadastros" and draws its
// line there.
std::vector<TItemMenu> Montar() {
    // Each name must be unique, because the lookups by name keep one entry per name and a later
    // duplicate would replace the earlier one. Captions may repeat, as "Plano de Contas" does.
    // TMenuPrincipal compares some names as literals: MI_Configuracoes, MI_LogOff, MI_Sair,
    // MI_Contribuintes and MI_EstoqueAbertura. Renaming one of these here alone makes the passes
    // miss it without any error. Case counts too: mi_EFDFiscal is not MI_EFDFiscal.
    return {
        Topo("MI_FatosGeradores", "&Eventos Fiscais"),
        Sub(1, "MI_DocumentosFiscais1", "Documentos &Fiscais", 9),
        Documento("MI_NFOperacaoEntrada", "NF Operação de Entrada", "2"),
        Documento("MI_NFOperacaoSaida", "NF Operação de Saída", "3"),
        Documento("MI_NFServicoPrestado", "NF Serviço Prestado", "1"),
        Documento("MI_NFServicoContratado", "NF Serviço Contratado", "0"),
        Sep(1),
        Jan(1, "MI_DoctoExtra", "&Demais Documentos", "TF_CadDoctoEx", 9),
        Sep(1),
        Jan(1, "DocumentosECF1", "Documentos &ECF", "TF_CadDoctoECF", 9),
        Jan(1, "MapaResumoNovo1", "Mapa Resumo - Novo", "TF_CadMapaResumo", 9, 17),
        Sep(1),
        Jan(1, "MI_Faturamento", "Faturas NF Modelo 01/1A - C140/C141", "TF_CadFaturaNF", 16),
        Sep(1),
        Jan(1, "MI_InconsistenciaFiscal", "Inconsistência Fiscal", "TF_ViewConsistenciaFiscal", 22),
        Sep(1),
        Jan(1, "MI_CorrigeCabecalhos", "Corrigir Cabeçalho de Notas", "TF_ProcCorrecaoCabecalho",
            22),

        Topo("MI_EFDPISCOFINS", "&EFD Contribuições"),
        Jan(1, "MI_ControleEscritaContribuicoes", "&Controle de Escrituração PIS/COFINS",
            "TF_ProcEscritaContribuicoes", 9),
        Oculto(Jan(1, "MI_EstoqueAbertura", "Estoque de Abertura", "TF_CadEstoqueAbertura", 9)),
        Oculto(Jan(1, "MI_AmortizacaoAtivo", "Bens - Créditos de Depreciação e Amortização - F120",
                   "TF_CadBemAmortDeprec", 9)),
        Oculto(Jan(1, "MI_Bens", "Bens - Aquisição/Contribuição - F130", "TF_CadBem", 9)),
        Sep(1),
        Jan(1, "MI_RetencaoFonte", "Contribuição Retida na Fonte - F600", "TF_CadRetencaoFonte", 9),
        Jan(1, "MI_DeducoesDiversas", "Deduções Diversas - F700", "TF_CadDeducaoDiversa", 9),
        Jan(1, "MI_EventoSucessao",
            "Créditos Decorrente de Eventos de Incorporação, Fusão e Cisão - F800",
            "TF_CadEventoSucessao", 9),
        Sep(1),
        Jan(1, "MI_ContribuioSocialExtempornea", "Contribuição Social Extemporânea - 1200/1600",
            "TF_CadContribSocialExtemp", 9),
        Jan(1, "MI_ControledeValoresRetidos", "Controle dos Valores Retidos na Fonte - 1300/1700",
            "TF_CadControleRetencao", 9),
        Sep(1),
        Jan(1, "MI_AjustesManuaisdePISCOFINS",
            "Lançamentos de Ajustes para Apuração de Contribuições ou Créditos",
            "TF_CadMovAjusteContribuicoes", 19),
        Jan(1, "MI_LANR", "Mapeamento de Ajustes de Indicador de Natureza de Receita",
            "TF_MapeadorNatRec", 4),
        Jan(1, "MI_ProcTipoCredito", "Mapeamento de Ajustes de Indicador de Tipo de Creditos",
            "TF_ProcMapaTipoCredito", 4),
        Sep(1),
        Jan(1, "MI_CCreditoControle", "Controle de Créditos Fiscais PIS/COFINS",
            "TF_CadCCreditoControle", 9),
        Sep(1),
        Jan(1, "MI_ObrigacoesRecolherPisCofins", "Obrigações a Recolher PIS / COFINS - M205/M605",
            "TF_CadContribuicoesRecolhimento", 16),

        Topo("mi_EFDFiscal", "E&FD Fiscal"),
        Jan(1, "MI_ControleEscritaFiscal", "&Controle de Escrituração ICMS/IPI",
            "TF_ProcEscritaFiscal", 9),
        Jan(1, "MI_PosicaoInventario", "&Inventário", "TF_CadInventario", 15),
        Sep(1),
        Jan(1, "MI_AJ_Manual_ICMS", "Ajustes Manuais de Apuração de ICMS", "TF_CadMovAjusteICMS",
            19),
        Jan(1, "MI_AJ_MANUAL_IPI", "Ajustes Manuais de Apuração de IPI", "TF_CadMovAjusteIPI", 19),
        Sep(1),
        Jan(1, "MI_FiscalSaldoAbertura", "Implantação dos &Saldos de Abertura",
            "TF_CadFiscalSaldoAbertura", 19, 9),
        Sep(1),
        Jan(1, "MI_ObrRecIcms", "Obrigações a Recolher ICMS-ICMS/ST - E116",
            "TF_CadIcmsRecolhimento", 16, 19),
        Sep(1),

        Topo("Processamento1", "&Geração de arquivos"),
        Jan(1, "MI_SPEDPisCofins", "&SPED EFD", "TF_ExportSPEDPisCofins", 24),
        Sep(1),
        Jan(1, "MI_Sintegra", "S&INTEGRA", "TF_ExportSINTEGRA", 7),
        Sep(1),
        Jan(1, "MI_GIA", "&GIA", "TF_ExportGIA", 23),
        Sep(1),
        Jan(1, "MI_IntegracaoContabil", "Integração Contábil", "TF_ExportIntegracaoContabil", -1,
            23),

        Topo("Relatrios1", "Relatórios"),
        Jan(1, "MI_ResumosFiscais", "Resumos Fiscais", "TF_ViewResumosFiscais", 21),
        Jan(1, "MI_PlanodeContas", "Plano de Contas", "TF_ViewPlanoContasDiario", 21),
        Jan(1, "MI_ParametrosContabeis", "Parâmetros Contábeis", "TF_ViewParamContabil", 21),
        Jan(1, "MI_AjustesDiferencial", "Ajustes de Diferencial de Alíquota",
            "TF_ViewAjustesFiscaisDiferencial", 21),
        Jan(1, "MI_ApuracaoImpostoICMS", "Livro de Apuração de ICMS", "TF_ViewApuracaoICMS", 21),
        Jan(1, "MI_LivroApuracaoIPI", "Livro de Apuração do IPI", "TF_ViewApuracaoIPI", 21),
        Jan(1, "MI_LivroRegistroEntradasSaidas", "Livro Registro de Entradas/Saídas",
            "TF_ViewLivroEntradaSaida", 21),
        Jan(1, "mnuDIFAL", "DIFAL", "TF_ViewResumoDIFAL", 21),

        Topo("MI_Cadastros", "&Cadastros"),
        Jan(1, "MI_Contadores", "&Contabilistas", "TF_CadContabilista", 6),
        Sep(1),
        Jan(1, "MI_Contribuintes", "Co&ntribuintes", "TF_CadContribuinte", 13),
        Sep(1),
        Jan(1, "MI_Estabelecimentos", "&Estabelecimentos", "TF_CadEstabelecimento", 14),
        Jan(1, "MI_Participantes", "&Participantes", "TF_CadParticipante", 2),
        Jan(1, "MI_Unidades", "Uni&dades de Medidas", "TF_CadUndMedida", 9),
        Jan(1, "MI_Produtos", "P&rodutos", "TF_CadProduto", 4),
        Sep(1),
        Sub(1, "MI_DispositivosLegais", "Dispositivos Legais", 17),
        Jan(2, "MI_ProcessoReferenciado", "Processos Referenciados - 1010/1020",
            "TF_CadProcessoRef", 9),
        Sep(2),
        Sub(2, "MI_CadTipoAjusteFiscal", "Cadastro de Tipos de Ajustes Fiscais", 17),
        Jan(3, "MI_AjusteICMS", "ICMS", "TF_CadTipoAjusteICMS", 17),
        Jan(3, "MI_AjusteIPI", "IPI", "TF_CadTipoAjusteIPI", 17),
        Sep(2),
        Jan(2, "MI_InfComplementar", "Informação Complementar", "TF_CadInformacaoFiscal", 18),
        Jan(2, "MI_ObsFiscal", "Observação Fiscal", "TF_CadObservacaoFiscal", 18),
        Sep(2),
        Jan(2, "MI_ParamRecolhimento", "Cadastro de Recolhimento", "TF_CadParamRecolhimento", 17),
        Sub(2, "MI_CadastroParamAliquotas", "Cadastro de Parametro de Aliquotas", 17),
        Jan(3, "MI_ParamPis", "PIS", "TF_CadParamPis", 9),
        Jan(3, "MI_ParamCofins", "COFINS", "TF_CadParamCOFINS", 9),
        Jan(3, "MI_ParamIrpj", "IRPJ", "TF_CadParamIRPJ", 9),
        Jan(3, "MI_ParamCSLL", "CSLL", "TF_CadParamCSLL", 9),
        Jan(3, "MI_paramInss", "INSS", "TF_CadParamINSS", 9),
        Jan(3, "MI_ParamISS", "ISS", "TF_CadParamISS", 9),
        Sep(1),
        Sub(1, "MI_Contabil", "Contabil"),
        Jan(2, "MI_ExercicioContabil", "Exercício Contábil", "TF_CadExercicioContabil", -1),
        Jan(2, "MI_PlanoConta", "Plano de Contas", "TF_CadContaContabil", -1),
        Jan(2, "MI_HistoricoContabil", "Histórico Contábil", "TF_CadHistoricoContabil", -1),
        Sep(2),
        Jan(2, "ParmetrosContbeis1", "Parâmetros Integração Contábil", "TF_CadParametroContabil",
            -1, 9),
        Sep(2),
        Jan(2, "MI_ImportacaodePlanodeContas", "Importação de Plano de Contas",
            "TF_ProcImportarContaContabil", -1, 21),
        Jan(2, "MI_ExportaodePlanodeContas", "Exportação de Plano de Contas",
            "TF_ExportContaContabil", -1, 4),
        Sep(1),
        Jan(1, "MI_Usuarios", "&Usuários", "TF_CadUsuario", 10),
        Sep(1),
        Modal(1, "MI_Configuracoes", "Con&figurações", "TF_Configuracao", 0),

        Topo("MI_Integracao", "&Integração"),
        Jan(1, "MI_ImportarDados", "&Integrar dados Fiscais", "TF_ProcImportaFiscal", 5),
        Sep(1),
        Jan(1, "MI_ImportarXml1", "Importar XML NF-e/CT-e", "TF_ImportaXmlNfe", 20),
        Jan(1, "GerenciadordeNFe1", "Integrar Movimentos Fiscais NF-e/CT-e", "TF_GerDoctoFiscal",
            9),
        Sep(1),
        Jan(1, "MI_LimparMovimentacao", "&Limpar Movimentos Fiscais", "TF_LimparMovimentoPeriodo",
            8, -1, maTamanhoProprio),
        Sep(1),
        Jan(1, "MI_ImportarNFP", "Importar Notas Fiscais Paulista", "TF_ProcImportacaoNFP", 21),
        Jan(1, "MI_ImportarNFPref", "Importar Notas Fiscais Prefeitura", "TF_ProcImportacaoNFS",
            21),
        Sep(1),
        Jan(1, "MI_IntegraSPEDICMS", "Integração via arquivo de SPED ICMS",
            "TF_ImportacaoViaSPEDIcms", 21, -1, maTamanhoNormal),
        Sep(1),
        Modal(1, "MI_MergeBlocoK", "MERGE SPED X Bloco K", "TF_MergeBlocoK", 29),

        Topo("MI_VorstalTools", "Vorstal Tools"),
        Modal(1, "MI_VorstalTools1", "Alteração de senha de Administrador Vorstal",
              "TF_VorstalTools1", 0),
        Sep(1),
        Sub(1, "MI_DominioSistemaVorstal", "Domínio Sistema"),
        Jan(2, "MI_Sistemas", "Sis&temas", "TF_CadSistema", 12),
        Jan(2, "MI_Pais", "P&aíses", "TF_CadPais", 4),
        Jan(2, "MI_Uf", "Esta&dos", "TF_CadUf", 4),
        Jan(2, "MI_Municipio", "&Municípios", "TF_CadMunicipio", 4),
        Jan(2, "MI_ConfiguracaodoEstabelecimentoPadrao", "Configuração do Estabelecimento Padrão",
            "TF_ProcGravarEstabelecimentoIni", -1, 6),
        Jan(2, "MI_ConfiguracaoPercentualDiferencialAliquota",
            "Configuração do Percentual de Diferencial de Alíquota", "TF_CadPercDifAl", -1, 6),
        Sep(2),
        Sub(2, "CdigosFiscais1", "Códigos Fiscais", 9),
        Jan(3, "MI_CFOP", "CFO&P", "TF_CadCFOP", 9),
        Jan(3, "MI_Genero", "&Gêneros", "TF_CadGenero", 9),
        Jan(3, "MI_NCM", "&NCM/TIPI", "TF_CadTIPI", 9),
        Jan(3, "MI_EnquadramentodeIPI", "Enquadramento de &IPI", "TF_CadEquadramentoIPI", 9),
        Jan(3, "MI_ModelosdeNotasFiscais", "Modelos de Notas &Fiscais", "TF_CadModeloNF", 9),
        Jan(3, "MI_NatBcCredito", "Na&turezas de Bases de Cálculos", "TF_CadNatBcCredito", 9),
        Jan(3, "MI_TipoAtvItem", "Tipos de &Atividade de Itens", "TF_CadTipoAtvItem", 9),
        Jan(3, "MI_TiposdeServicos", "&Tipos de Serviços", "TF_CadTipoServico", 9),
        Jan(3, "MI_CNAE", "&CNAE", "TF_CadCNAE", 9),
        Jan(3, "MI_FundamentoLegal", "&Fundamentação Legal", "TF_CadFundamentoLegal", 9),
        Jan(3, "MI_DIPAM", "&DIPAM", "TF_CadDipam", 9),
        Jan(3, "MI_AlqInterestadual", "&Alíq. Interestaduais", "TF_CadAliqICMS", -1),
        Jan(3, "MI_CEST", "CEST", "TF_CadCEST", -1, 17),
        Jan(3, "MI_NatRec_CST", "Natureza de Receita CST", "TF_CadNatRec_CST", -1),
        Jan(3, "MI_NatCred", "Natureza de Crédito", "TF_CadTipoCredito", -1),
        Sep(2),
        Sub(2, "MI_Cst", "Códigos de Situações Tributárias", 9),
        Jan(3, "MI_Cofins", "&Cofins", "TF_CadCstCofins", 9),
        Jan(3, "MI_Pis", "&PIS", "TF_CadCstPis", 9),
        Jan(3, "MI_ICMS", "IC&MS", "TF_CadCstIcms", 9),
        Jan(3, "MI_IPI", "&IPI", "TF_CadCstIpi", 9),
        Sep(2),
        Sub(2, "MI_TipoReceita", "Tipos de Receita"),
        Jan(3, "MI_TipoReceitaIRPJ", "IRPJ", "TF_CadTipoReceitaIRPJ", 9),
        Jan(3, "MI_TipoReceitaCSLL", "CSLL", "TF_CadTipoReceitaCSLL", 9),
        Jan(3, "MI_TipoReceitaINSS", "INSS", "TF_CadTipoReceitaINSS", 9),
        Jan(3, "MI_TipoReceitaIPI", "IPI", "TF_CadTipoReceitaIPI", 9),
        Jan(3, "MI_TipoReceitaSimples", "Simples Nacional", "TF_CadTipoReceitaSIMPLES", 9),
        Sep(2),
        Sub(2, "MI_ParamSimplesNacional", "Simples Nacional"),
        Jan(3, "MI_TIPOANEXOSN", "Tipo de Anexo (Simples Nacional)", "TF_CadTipoAnexoSN", 17),
        Jan(3, "MI_SimplesNacional", "Anexos (Simples Nacional)", "TF_CadSimplesNacional", 17),
        Sep(2),
        Acao(2, "MI_OCT", "Outros Cadastros e Tabelas", maNenhum, -1),
        Jan(2, "mi_tcacc", "Códigos de Ajustes de Contribuições ou Créditos",
            "TF_CadTipoAjusteContribuicoes", 17),
        Sep(2),
        Sub(2, "ContaContbil1", "Conta Contábil"),
        Jan(3, "MI_PlanodeContasReferenciado", "Plano de Contas Referenciado", "TF_CadContaRef",
            -1),
        Sep(1),
        Jan(1, "MI_InventarioAjustado", "Inventário Ajustado", "TF_ImportaInventarioAjustado", -1),
        Sep(1),
        Modal(1, "MI_Integracao_AlertaFiscal", "Integração Alerta Fiscal",
              "TF_IntegracaoAlertaFiscal", -1),

        Topo("Loginlogout1", "Login/logout"),
        Acao(1, "MI_LogOff", "LogOff", maLogOff, 11),
        Sep(1),
        Acao(1, "MI_Sair", "&Sair", maSair, 1),

        Topo("SuporteOnline1", "Atendimento On-line"),
        Acao(1, "ViaShowMyPC1", "Conexão Via Show My PC", maSuporteShowMyPC, 26),
        Acao(1, "ViaAmmyyAdmin1", "Conexão Via Ammyy Admin", maSuporteAmmyy, 25),
        Acao(1, "AtendimentoOnline1", "Atendimento On-line e Abertura de Chamados", maAtendimento,
             10),
    };
}

}  // namespace

// Gives the same list on every call, built at the first one. Its items must keep their addresses
// for the life of the program: TMenuPrincipal stores pointers to them, sends them in its signal
// and works out an item's index by subtracting addresses. Hence the const reference; a copy would
// hold other addresses.
const std::vector<TItemMenu>& TabelaMenuPrincipal() {
    static const std::vector<TItemMenu> tabela = Montar();
    return tabela;
}

// Finds menus and submenus as well as leaves. "MI_Sair" gives the level 1 item with mode maSair,
// while "mi_sair" or an unknown name gives nullptr, which the caller has to check.
const TItemMenu* ItemMenuPrincipal(const QString& Nome) {
    // Building the index calls TabelaMenuPrincipal, so the table is complete before the index and
    // is destroyed after it; the stored pointers hold for as long as the index lives.
    static const QHash<QString, const TItemMenu*> porNome = [] {
        QHash<QString, const TItemMenu*> h;
        // The loop variable has to be a reference: the address of a copy would dangle after each
        // turn.
        for (const TItemMenu& i : TabelaMenuPrincipal())
            if (!i.Separador())
                h.insert(i.NomeItem(), &i);
        return h;
    }();
    return porNome.value(Nome, nullptr);
}
