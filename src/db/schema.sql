-- The library database: catalogue, members and the issue ledger.
-- Column order is part of the format: windows read whole rows by position.
-- Dates are stored as 'YYYY-MM-DD'; day zero (not yet returned) is 1899-12-30.
-- AUTOINCREMENT keeps numbers of deleted rows from being handed out again.
-- Write-ahead logging lets the two programs (and a reader that keeps its place in a long result)
-- work on the file at once: readers never block the writer.
PRAGMA user_version = 3;
PRAGMA journal_mode = WAL;

CREATE TABLE Libenm (
    Record_No      INTEGER PRIMARY KEY AUTOINCREMENT,
    Document_ID    TEXT COLLATE NOCASE,
    Doc_Code       TEXT COLLATE NOCASE,
    Price_Code     TEXT COLLATE NOCASE,
    Date_Published DATE,
    Doc_Class      TEXT COLLATE NOCASE,
    Doc_Type       TEXT COLLATE NOCASE,
    Subject_Proj   TEXT COLLATE NOCASE,
    Title_Descript TEXT COLLATE NOCASE,
    Publisher      TEXT COLLATE NOCASE,
    App_Pages      TEXT COLLATE NOCASE,
    Authors        TEXT COLLATE NOCASE,
    History        TEXT COLLATE NOCASE,
    Date_Recorded  DATE,
    Location       TEXT COLLATE NOCASE,
    Issued_To      TEXT COLLATE NOCASE,
    Date_Issued    DATE,
    Remarks        TEXT COLLATE NOCASE,
    Database_ID    TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Libenm_Document_ID ON Libenm (Document_ID COLLATE NOCASE);
CREATE INDEX Libenm_Date_Published ON Libenm (Date_Published);
CREATE INDEX Libenm_Date_Recorded ON Libenm (Date_Recorded);
CREATE INDEX Libenm_Date_Issued ON Libenm (Date_Issued);

CREATE TABLE RegdUsers (
    Record_ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID      TEXT COLLATE NOCASE NOT NULL,
    User_Name    TEXT COLLATE NOCASE,
    User_Address TEXT COLLATE NOCASE,
    User_RegDate DATE
);
CREATE UNIQUE INDEX RegdUsers_User_ID ON RegdUsers (User_ID COLLATE NOCASE);

CREATE TABLE IssueRet (
    Issue_No       INTEGER PRIMARY KEY AUTOINCREMENT,
    Doc_ID         TEXT COLLATE NOCASE,
    User_ID        TEXT COLLATE NOCASE,
    Issued_To      TEXT COLLATE NOCASE,
    Date_Issued    DATE,
    Date_Returned  DATE NOT NULL DEFAULT '1899-12-30',
    Title_Descript TEXT COLLATE NOCASE
);
CREATE INDEX IssueRet_Doc_ID ON IssueRet (Doc_ID);
CREATE INDEX IssueRet_User_ID ON IssueRet (User_ID);
CREATE INDEX IssueRet_Issued_To ON IssueRet (Issued_To);
CREATE INDEX IssueRet_Date_Issued ON IssueRet (Date_Issued);
CREATE INDEX IssueRet_Date_Returned ON IssueRet (Date_Returned);
-- Version 2 (circulation/LedgerSchema.cpp brings older files up to it):
-- the open issues of one document answer from one small index (kept to open issues, so that
-- the other lookups by Doc_ID still read in table order), and a document, its ID taken letter
-- for letter, has at most one open issue, whichever desk writes it.
CREATE INDEX IssueRet_Doc_Open ON IssueRet (Doc_ID, Date_Returned)
    WHERE Date_Returned = '1899-12-30';
CREATE UNIQUE INDEX IssueRet_One_Open ON IssueRet (Doc_ID COLLATE BINARY)
    WHERE Date_Returned = '1899-12-30' AND Date_Issued <> '1899-12-30';
-- Version 3 (catalogue/CatalogueSchema.cpp brings older files up to it): a Database ID belongs
-- to one row, whichever desk appends it.
CREATE UNIQUE INDEX Libenm_Database_ID ON Libenm (Database_ID COLLATE NOCASE);
