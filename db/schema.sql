-- Tables, indexes and shipped rows of dat/qobdemo.db. The program never creates or alters a table.
-- Text compares without regard to case (COLLATE NOCASE), as the program's queries expect.
-- Dates are text "yyyy-MM-dd HH:mm:ss" so that they compare in order. Yes/No columns hold 0 or 1.
-- Text sizes are not enforced here: the program limits what it writes.
-- Each statement ends with ';' at the end of a line (the build splits there).

-- Basic data

CREATE TABLE ryk (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE,
    jsdj REAL
);
CREATE INDEX ryk_ygbh ON ryk (ygbh);
CREATE INDEX ryk_ygxm ON ryk (ygxm);
CREATE INDEX ryk_pyzjh ON ryk (pyzjh);

CREATE TABLE x_hhb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    hh TEXT COLLATE NOCASE
);
CREATE INDEX x_hhb_hh ON x_hhb (hh);

CREATE TABLE x_jzgxb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    gxdj REAL,
    pyzjh TEXT COLLATE NOCASE,
    sfxz INTEGER NOT NULL DEFAULT 0,
    xs REAL,
    xsdj REAL
);
CREATE INDEX x_jzgxb_gxbh ON x_jzgxb (gxbh);

CREATE TABLE sgkgx (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    gxdj REAL,
    pyzjh TEXT COLLATE NOCASE,
    xs REAL,
    sfxz INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sgkgx_hh_gxbh ON sgkgx (hh, gxbh);

CREATE TABLE x_ddb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    zdhtbh TEXT COLLATE NOCASE,
    htbh TEXT COLLATE NOCASE,
    khmc TEXT COLLATE NOCASE,
    hh TEXT COLLATE NOCASE,
    zsl REAL,
    drq TEXT,
    jhrq TEXT,
    sfwc TEXT COLLATE NOCASE,
    bzsm TEXT COLLATE NOCASE
);
CREATE INDEX x_ddb_htbh ON x_ddb (htbh);
CREATE INDEX x_ddb_zdhtbh ON x_ddb (zdhtbh);

-- Piece-rate wages

-- Scratch sheet shared by the entry screens.
CREATE TABLE jjgz_sgk (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    gxdj REAL,
    sl REAL,
    je REAL,
    nf INTEGER,
    yf INTEGER,
    rq TEXT,
    bmmc TEXT COLLATE NOCASE,
    czy TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    djh TEXT COLLATE NOCASE,
    bzsm TEXT COLLATE NOCASE
);

-- Saved piece-wage records.
CREATE TABLE jjgzbak (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    gxdj REAL,
    sl REAL,
    je REAL,
    nf INTEGER,
    yf INTEGER,
    rq TEXT,
    bmmc TEXT COLLATE NOCASE,
    czy TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    djh TEXT COLLATE NOCASE,
    bzsm TEXT COLLATE NOCASE,
    drrq TEXT
);
CREATE INDEX jjgzbak_nf_yf ON jjgzbak (nf, yf);
-- Date ranges: the summaries' columns ride along, so that a range of a whole year is summed from the index alone.
CREATE INDEX jjgzbak_rq ON jjgzbak (rq, ygbh, ygxm, bmmc, hh, gxbh, gxmc, dw, gxdj, sl, djh, nf, yf);
CREATE INDEX jjgzbak_ygbh ON jjgzbak (ygbh);
CREATE INDEX jjgzbak_hh_gxbh ON jjgzbak (hh, gxbh);
-- The over-quantity question sums one model, process and order: the quantities ride along, so that an order of
-- many records is summed from the index alone.
CREATE INDEX jjgzbak_hh_gxbh_djh ON jjgzbak (hh, gxbh, djh, sl);
-- The progress of an order sums one order's records of one model per process.
CREATE INDEX jjgzbak_djh_hh_gxbh ON jjgzbak (djh, hh, gxbh);
CREATE INDEX jjgzbak_drrq ON jjgzbak (drrq);

-- Other pay and attendance

CREATE TABLE gzkk (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    kkje REAL,
    nf INTEGER,
    yf INTEGER,
    rq TEXT,
    bz TEXT COLLATE NOCASE,
    yy TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE
);
CREATE INDEX gzkk_nf_yf ON gzkk (nf, yf);
CREATE INDEX gzkk_ygbh ON gzkk (ygbh);

CREATE TABLE gzjb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    jbje REAL,
    nf INTEGER,
    yf INTEGER,
    rq TEXT,
    bz TEXT COLLATE NOCASE,
    yy TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE,
    dj REAL,
    sl REAL
);
CREATE INDEX gzjb_nf_yf ON gzjb (nf, yf);
CREATE INDEX gzjb_ygbh ON gzjb (ygbh);

CREATE TABLE x_jsgzb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    nf INTEGER,
    yf INTEGER,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    xss REAL,
    jsdj REAL,
    jsje REAL,
    drq TEXT,
    bmmc TEXT COLLATE NOCASE,
    bzsm TEXT COLLATE NOCASE
);
CREATE INDEX x_jsgzb_nf_yf ON x_jsgzb (nf, yf);
CREATE INDEX x_jsgzb_ygbh ON x_jsgzb (ygbh);

CREATE TABLE x_bzb (
    bzsm TEXT COLLATE NOCASE
);

CREATE TABLE x_xsgzb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    nf INTEGER,
    yf INTEGER,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    dxje REAL,
    hsxsje REAL,
    bhsxsje REAL,
    sfje REAL,
    xsll REAL,
    tcds REAL,
    xstc REAL,
    jjje REAL,
    jbje REAL,
    kkje REAL,
    zgzje REAL,
    drq TEXT
);
CREATE INDEX x_xsgzb_nf_yf ON x_xsgzb (nf, yf);
CREATE INDEX x_xsgzb_ygbh ON x_xsgzb (ygbh);

CREATE TABLE x_xzgzb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    nf INTEGER,
    yf INTEGER,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    dxje REAL,
    jjje REAL,
    jbje REAL,
    kkje REAL,
    zgzje REAL,
    drq TEXT
);
CREATE INDEX x_xzgzb_nf_yf ON x_xzgzb (nf, yf);
CREATE INDEX x_xzgzb_ygbh ON x_xzgzb (ygbh);

CREATE TABLE x_kqjlb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    nf INTEGER,
    yf INTEGER,
    kqts REAL,
    ycqts REAL,
    je REAL,
    czy TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE,
    rq TEXT,
    bzsm TEXT COLLATE NOCASE
);
-- A record's key: the entry and the imports look a record up, and replace it, by year, month and employee.
CREATE INDEX x_kqjlb_nf_yf_ygbh ON x_kqjlb (nf, yf, ygbh);
CREATE INDEX x_kqjlb_ygbh ON x_kqjlb (ygbh);

-- The full-attendance rule: exactly one row, updated without a where clause.
CREATE TABLE x_kqcs (
    qqts REAL,
    je REAL,
    hcts REAL
);

CREATE TABLE x_ccje (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    je REAL,
    fw1 REAL,
    fw2 REAL
);

CREATE TABLE ygtcb (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    bmmc TEXT COLLATE NOCASE,
    tcl REAL
);

-- The parameter row: exactly one row, updated without a where clause.
CREATE TABLE x_csb (
    cs1 TEXT COLLATE NOCASE
);

-- Wage slips and report work tables

CREATE TABLE hfsck (
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    je REAL,
    nf INTEGER,
    yf INTEGER,
    bmmc TEXT COLLATE NOCASE,
    jbje REAL,
    kkje REAL,
    sfje REAL,
    jsje REAL,
    qqje REAL,
    tcgz REAL
);
CREATE INDEX hfsck_ygbh ON hfsck (ygbh);

CREATE TABLE customer (
    custno TEXT COLLATE NOCASE,
    company TEXT COLLATE NOCASE,
    addr1 TEXT COLLATE NOCASE,
    phone TEXT COLLATE NOCASE,
    sgdh TEXT COLLATE NOCASE,
    drq TEXT,
    fkqk TEXT COLLATE NOCASE,
    jzmc TEXT COLLATE NOCASE,
    jzghf TEXT COLLATE NOCASE,
    jzmc2 TEXT COLLATE NOCASE,
    jzghf2 TEXT COLLATE NOCASE,
    hjzmc TEXT COLLATE NOCASE,
    hjzghf TEXT COLLATE NOCASE,
    hjzmc2 TEXT COLLATE NOCASE,
    hjzghf2 TEXT COLLATE NOCASE,
    szmc TEXT COLLATE NOCASE,
    szghf TEXT COLLATE NOCASE,
    hszmc TEXT COLLATE NOCASE,
    hszghf TEXT COLLATE NOCASE,
    jsr TEXT COLLATE NOCASE
);

CREATE TABLE orders (
    orderno TEXT COLLATE NOCASE,
    CustNo TEXT COLLATE NOCASE,
    sgdh TEXT COLLATE NOCASE,
    EmpNo INTEGER
);

CREATE TABLE items (
    orderno TEXT COLLATE NOCASE,
    spmc TEXT COLLATE NOCASE,
    xhgg TEXT COLLATE NOCASE,
    dw TEXT COLLATE NOCASE,
    sl TEXT COLLATE NOCASE,
    dj TEXT COLLATE NOCASE,
    je TEXT COLLATE NOCASE,
    bzsm TEXT COLLATE NOCASE,
    ixh INTEGER
);

-- Production progress of one order; xdrq and jhrq hold date-time text.
CREATE TABLE x_jdb (
    htbh TEXT COLLATE NOCASE,
    khmc TEXT COLLATE NOCASE,
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    xdsl REAL,
    xs REAL,
    xdzsl REAL,
    ywcsl REAL,
    wwcsl REAL,
    bfb REAL,
    strbfb TEXT COLLATE NOCASE,
    xdrq TEXT COLLATE NOCASE,
    jhrq TEXT COLLATE NOCASE
);

-- Operators and rights

-- pd holds a salted password hash "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", never the password.
CREATE TABLE userk (
    dm TEXT COLLATE NOCASE UNIQUE,
    loginuser TEXT COLLATE NOCASE,
    pd TEXT COLLATE NOCASE,
    grant1 TEXT COLLATE NOCASE,
    userid TEXT COLLATE NOCASE,
    yfjejx REAL
);

-- loginuser is the operator's code (userk.dm).
CREATE TABLE yhqxb (
    loginuser TEXT COLLATE NOCASE,
    funcename TEXT COLLATE NOCASE,
    funccname TEXT COLLATE NOCASE
);
CREATE INDEX yhqxb_loginuser ON yhqxb (loginuser);

CREATE TABLE fcd (
    ownerename TEXT COLLATE NOCASE,
    ownercname TEXT COLLATE NOCASE
);

CREATE TABLE scd (
    ownerename TEXT COLLATE NOCASE,
    funcename TEXT COLLATE NOCASE,
    funccname TEXT COLLATE NOCASE
);
CREATE INDEX scd_ownerename ON scd (ownerename);

CREATE TABLE yhczrz (
    yhmc TEXT COLLATE NOCASE,
    sbsj TEXT COLLATE NOCASE,
    xbsj TEXT COLLATE NOCASE,
    drq TEXT
);

-- Kept for compatibility: initialisation empties gxk, so it must exist.

CREATE TABLE gxk (
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    gxdj REAL,
    pyzjh TEXT COLLATE NOCASE
);

CREATE TABLE jjgz_zc (
    iid INTEGER PRIMARY KEY AUTOINCREMENT,
    ygbh TEXT COLLATE NOCASE,
    ygxm TEXT COLLATE NOCASE,
    pyzjh TEXT COLLATE NOCASE,
    hh TEXT COLLATE NOCASE,
    gxbh TEXT COLLATE NOCASE,
    gxmc TEXT COLLATE NOCASE,
    gxdj REAL,
    sl REAL,
    je REAL,
    nf INTEGER,
    yf INTEGER,
    rq TEXT,
    bmmc TEXT COLLATE NOCASE,
    czy TEXT COLLATE NOCASE,
    drrq TEXT
);

-- Shipped rows

INSERT INTO x_csb (cs1) VALUES ('是');

INSERT INTO x_kqcs (qqts, je, hcts) VALUES (26, 100, 0);

-- The shipped password of admin is the digit 1 (PBKDF2-HMAC-SHA256, 16-byte salt, 20000 rounds, 32-byte key).
INSERT INTO userk (dm, loginuser, pd, grant1, userid, yfjejx) VALUES ('admin', '系统管理员',
    'pbkdf2-sha256$20000$7dfa0cbc89a39290b0d795ece556d10e$f7c9fd07f3bc4c2a533c6adc5670315e5149b06e90591dd8fdfd555b91723a1b',
    '', '001', 0);

-- Rights catalogue: every top menu but the help menu, and every item under them that can be granted.
-- The names must equal the main window's component names, since the rights are matched by them.
INSERT INTO fcd (ownerename, ownercname) VALUES
    ('m_jcsjgl', '基础数据管理'),
    ('m_jjgzlr', '工资录入'),
    ('m_kkgl', '加班/扣款管理'),
    ('m_ggsz', '工资报表'),
    ('m_czygl', '操作员管理'),
    ('m_xtwh', '系统维护');

INSERT INTO scd (ownerename, funcename, funccname) VALUES
    ('m_jcsjgl', 'N2', '产品名称/型号设置'),
    ('m_jcsjgl', 's_zggx', '基础工序设置(可以不设置)'),
    ('m_jcsjgl', 's_sgkgx', '型号/名称工序设置'),
    ('m_jcsjgl', 's_rysz', '员工管理'),
    ('m_jcsjgl', 'N15', '员工超产奖算法'),
    ('m_jcsjgl', 's_dysj', '从Excel导入基础数据'),
    ('m_jcsjgl', 'N17', '其它参数设置(启用最大工序数值提醒)'),
    ('m_jcsjgl', 'N12', '导入计件工资数据'),
    ('m_jjgzlr', 'N16', '订单录入'),
    ('m_jjgzlr', 's_zgjjlr', '计件工资录入1'),
    ('m_jjgzlr', 'N21', '计件工资录入2'),
    ('m_jjgzlr', 'N5', '销售人员工资录入'),
    ('m_jjgzlr', 'N6', '行政人员工资录入'),
    ('m_jjgzlr', 'N8', '计时工资录入'),
    ('m_jjgzlr', 'N14', '员工考勤录入'),
    ('m_jjgzlr', 'N19', '生产进度查询'),
    ('m_kkgl', 's_gzkk', '工资扣款录入'),
    ('m_kkgl', 's_jblr', '加班工资录入'),
    ('m_ggsz', 's_gzbb', '生成工资报表'),
    ('m_czygl', 's_czy', '编辑操作员'),
    ('m_czygl', 's_czysqgl', '操作员授权管理'),
    ('m_xtwh', 's_sjbf', '数据备份和恢复'),
    ('m_xtwh', 's_csh', '系统初始化');
